/*
 * Allows one request at a time per view model through a shared atomic mark, and routes each
 * request's end to the loading and error subjects. begin stamps the mark with a fresh number.
 * finish sets the high kEnding bit and then clears the mark on the main queue, at once or through
 * a queued block, only while the mark still holds that value. requestEnd captures the mark, the
 * number in it at that moment and the subjects, so the completion still works after the view model
 * is gone.
 */
#include "TalvexFramework/uikit/base/request_state_view_model.h"

#include <utility>

#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

// Any failure that is not a TalvexError is replaced, so the error subject only ever carries a
// TalvexError.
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
  // On the main queue (a tap), an ended request whose outcome the screen has not had yet still
  // counts; elsewhere only one truly in flight does.
  const bool onMain = platform::dispatch::DispatchQueue::main()->isCurrent();
  // Numbers start at 1 and rise, leaving 0 to mean no request. A number is used up even when begin
  // then refuses.
  const std::uint64_t number = ++mark_->issued;
  std::uint64_t current = mark_->current.load();
  do {
    // Example: a reply ended off main and left 5|kEnding. A tap on main sees a non-zero mark and
    // is refused, while the URL session's queue may begin request 6 at once. When another thread
    // changes the mark, the compare-exchange reloads it and the check runs again.
    if (current != 0 && (onMain || (current & kEnding) == 0)) return false;
  } while (!mark_->current.compare_exchange_weak(current, number));
  if (raiseLoading) sendLoading(true);
  return true;
}

bool RequestStateViewModel::finish(const std::shared_ptr<Mark>& mark, std::uint64_t number) {
  std::uint64_t current = mark->current.load();
  do {
    // Ended already (a refusal ended it, or a later request has ended too): its loader goes.
    if (current == 0 || (current & kEnding) != 0) return true;
    // A later request is in flight: it keeps its mark and its loader.
    if (number != 0 && current != number) return false;
  } while (!mark->current.compare_exchange_weak(current, current | kEnding));
  const auto& main = platform::dispatch::DispatchQueue::main();
  // The lift clears only this exact value, so a request that begins off main in between keeps its
  // mark.
  const std::uint64_t ending = current | kEnding;
  // On main, the queue already holds everything this end sent, so the mark is lifted now.
  if (main->isCurrent()) {
    std::uint64_t expected = ending;
    mark->current.compare_exchange_strong(expected, 0);
  } else {
    // Queued behind whatever the ending thread has already sent to main, so the mark stays until
    // those blocks have run.
    main->async([mark, ending] {
      std::uint64_t expected = ending;
      mark->current.compare_exchange_strong(expected, 0);
    });
  }
  return true;
}

void RequestStateViewModel::endRequest() const {
  endRequestKeepingLoader();
  sendLoading(false);
}

void RequestStateViewModel::endRequestKeepingLoader() const { finish(mark_, 0); }

void RequestStateViewModel::endRequest(const platform::reactive::Completion& completion,
                                       const FailureShape& shape) const {
  // The loader goes down first, then the error is sent.
  endRequest();
  if (completion.isFailure()) sendError(shape ? shape(completion.error()) : shownFailure(completion.error()));
}

// number is read when requestEnd is called, so requestEnd must follow its begin. With nothing in
// flight it captures 0, and the completion then ends whatever request is in flight. The error
// subject is also captured here, so a later setError does not redirect it.
std::function<void(const platform::reactive::Completion&)> RequestStateViewModel::requestEnd(FailureShape shape) const {
  // Holds the handles, not the view model: the caller's RequestHold keeps that.
  return [mark = mark_, number = mark_->current.load(), error = error(), isLoading = isLoading_,
          shape = std::move(shape)](const platform::reactive::Completion& completion) {
    // The loader is lowered only when finish counts this end; a newer request in flight keeps its
    // loader.
    if (finish(mark, number) && isLoading) isLoading->send(false);
    if (completion.isFailure() && error)
      error->send(shape ? shape(completion.error()) : shownFailure(completion.error()));
  };
}

}  // namespace talvex
