#include "TalvexFramework/steps/documents_face/capture/document_step_view_model.h"

namespace talvex {

void DocumentStepViewModel::sendError(std::shared_ptr<const TalvexError> error) const {
  if (error_) error_->send(std::move(error));
}

void DocumentStepViewModel::refuse(std::shared_ptr<const TalvexError> error) const {
  inFlight_->store(false);
  if (isLoading_) isLoading_->send(false);
  sendError(std::move(error));
}

bool DocumentStepViewModel::beginRequest() {
  if (inFlight_->exchange(true)) return false;
  if (isLoading_) isLoading_->send(true);
  return true;
}

std::function<void(const platform::reactive::Completion&)> DocumentStepViewModel::requestEnd(FailureShape shape) const {
  // Holds copies of the handles, not the view model: the caller's RequestHold keeps it.
  return [inFlight = inFlight_, error = error_, isLoading = isLoading_,
          shape = std::move(shape)](const platform::reactive::Completion& c) {
    if (isLoading) isLoading->send(false);
    inFlight->store(false);
    if (!c.isFailure() || !error) return;
    auto failure = std::dynamic_pointer_cast<const TalvexError>(c.error());
    if (!failure) {
      error->send(std::make_shared<UnExpectedError>("unExpectedError"));
      return;
    }
    error->send(shape ? shape(failure) : failure);
  };
}

}  // namespace talvex
