/*
 * Keeps one request at a time. beginRequest gives each request a new number and claims the
 * in-flight slot only when it holds 0. requestEnd builds a completion closure bound to the number
 * in flight when it is built. refuseRequest empties the slot early, so a later request can begin
 * before the refused one completes.
 */
#include "TalvexFramework/steps/documents_face/capture/document_step_view_model.h"

namespace talvex {

void DocumentStepViewModel::sendError(std::shared_ptr<const TalvexError> error) const {
  if (error_) error_->send(std::move(error));
}

void DocumentStepViewModel::refuseRequest(std::shared_ptr<const TalvexError> error) const {
  inFlight_->current.store(0);
  if (isLoading_) isLoading_->send(false);
  sendError(std::move(error));
}

bool DocumentStepViewModel::beginRequest() {
  // The counter grows even when the claim fails, so a number is never reused.
  const std::uint64_t number = ++inFlight_->issued;
  std::uint64_t none = 0;
  if (!inFlight_->current.compare_exchange_strong(none, number)) return false;
  if (isLoading_) isLoading_->send(true);
  return true;
}

// Call this right after beginRequest: it reads the number in flight at that moment.
std::function<void(const platform::reactive::Completion&)> DocumentStepViewModel::requestEnd(FailureShape shape) const {
  // Holds copies of the handles, not the view model: the caller's RequestHold keeps it.
  return [inFlight = inFlight_, number = inFlight_->current.load(), error = error_, isLoading = isLoading_,
          shape = std::move(shape)](const platform::reactive::Completion& c) {
    // A later request (begun after a refusal ended this one) keeps its loader.
    std::uint64_t current = number;
    // Example: request 3 is refused (slot 0), then request 4 begins (slot 4). When 3 completes,
    // the exchange fails with current 4, so request 4 keeps its loader. Had nothing begun, current
    // would be 0 and false is sent.
    if (inFlight->current.compare_exchange_strong(current, 0) || current == 0) {
      if (isLoading) isLoading->send(false);
    }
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
