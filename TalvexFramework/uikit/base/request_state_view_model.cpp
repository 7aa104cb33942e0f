#include "TalvexFramework/uikit/base/request_state_view_model.h"

#include <utility>

namespace talvex {

std::shared_ptr<const TalvexError> shownFailure(const platform::ErrorPtr& failure) {
  if (auto talvexError = std::dynamic_pointer_cast<const TalvexError>(failure)) return talvexError;
  return std::make_shared<UnExpectedError>("unExpectedError");
}

RequestStateViewModel::RequestStateViewModel() : RequestStateViewModel(TalvexErrorSubject(), LoadingSubject()) {}

RequestStateViewModel::RequestStateViewModel(std::optional<TalvexErrorSubject> error,
                                             std::optional<LoadingSubject> isLoading)
    : error_(std::move(error)), isLoading_(std::move(isLoading)) {}

std::optional<TalvexErrorSubject> RequestStateViewModel::error() const {
  const std::lock_guard lock(errorMutex_);
  return error_;
}

void RequestStateViewModel::setError(std::optional<TalvexErrorSubject> error) {
  const std::lock_guard lock(errorMutex_);
  error_ = std::move(error);
}

void RequestStateViewModel::sendError(std::shared_ptr<const TalvexError> failure) const {
  if (auto subject = error()) subject->send(std::move(failure));
}

void RequestStateViewModel::refuseRequest(std::shared_ptr<const TalvexError> failure) const {
  endRequest();
  sendError(std::move(failure));
}

bool RequestStateViewModel::begin(bool raiseLoading) {
  const std::uint64_t number = ++mark_->issued;
  std::uint64_t none = 0;
  if (!mark_->current.compare_exchange_strong(none, number)) return false;
  if (raiseLoading) sendLoading(true);
  return true;
}

bool RequestStateViewModel::clear(Mark& mark, std::uint64_t number) {
  std::uint64_t current = number;
  return mark.current.compare_exchange_strong(current, 0) || current == 0;
}

void RequestStateViewModel::endRequest() const {
  endRequestKeepingLoader();
  sendLoading(false);
}

void RequestStateViewModel::endRequestKeepingLoader() const { mark_->current.store(0); }

void RequestStateViewModel::endRequest(const platform::reactive::Completion& completion,
                                       const FailureShape& shape) const {
  endRequest();
  if (completion.isFailure()) sendError(shape ? shape(completion.error()) : shownFailure(completion.error()));
}

std::function<void(const platform::reactive::Completion&)> RequestStateViewModel::requestEnd(FailureShape shape) const {
  // Holds the handles, not the view model: the caller's RequestHold keeps that.
  return [mark = mark_, number = mark_->current.load(), error = error(), isLoading = isLoading_,
          shape = std::move(shape)](const platform::reactive::Completion& completion) {
    if (clear(*mark, number) && isLoading) isLoading->send(false);
    if (completion.isFailure() && error)
      error->send(shape ? shape(completion.error()) : shownFailure(completion.error()));
  };
}

}  // namespace talvex
