/*
 * Implements the update view models' failure mapping and the error-subject accessors. mutex_
 * guards error_ because replies may arrive off the main queue.
 */
#include "TalvexFramework/flows/update/hub/update_view_model_base.h"

#include "TalvexFramework/core/localization/text_constants.h"

namespace talvex {

std::shared_ptr<const TalvexError> updateVerificationFailure(const platform::ErrorPtr& error) {
  if (auto failure = std::dynamic_pointer_cast<const TalvexError>(error)) {
    return std::make_shared<AuthError>(failure->message());
  }
  return std::make_shared<AuthError>(texts::authenticationFailed());
}

std::shared_ptr<const TalvexError> updateShownFailure(const platform::ErrorPtr& error) {
  // A TalvexError passes through unchanged; any other error becomes UnExpectedError, so a message
  // is always shown.
  if (auto failure = std::dynamic_pointer_cast<const TalvexError>(error)) return failure;
  return std::make_shared<UnExpectedError>("unExpectedError");
}

std::optional<TalvexErrorSubject> UpdateViewModelBase::error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

void UpdateViewModelBase::setError(std::optional<TalvexErrorSubject> error) {
  std::lock_guard lock(mutex_);
  error_ = std::move(error);
}

void UpdateViewModelBase::sendError(const std::shared_ptr<const TalvexError>& failure) const {
  // The subject is copied under the lock by error() and sent outside it. After setError(nullopt),
  // nothing is sent.
  if (auto subject = error()) subject->send(failure);
}

}  // namespace talvex
