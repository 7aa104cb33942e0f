/*
 * Guards the forget screens' calls. begin() lets only one call run at a time and can raise
 * loading. end() clears the guard and sends any failure to the error subject, which is read and
 * replaced under errorMutex_.
 */
#include "TalvexFramework/flows/authentication_forget/forget_view_model.h"

namespace talvex {

std::optional<TalvexErrorSubject> ForgetViewModel::error() const {
  std::lock_guard lock(errorMutex_);
  return error_;
}

void ForgetViewModel::setError(std::optional<TalvexErrorSubject> error) {
  std::lock_guard lock(errorMutex_);
  error_ = std::move(error);
}

bool ForgetViewModel::begin(bool raiseLoading) {
  // exchange returns the previous flag, so a second begin() while a call is busy returns false and
  // leaves loading untouched.
  if (busy_.exchange(true)) return false;
  if (raiseLoading) setLoading(true);
  return true;
}

void ForgetViewModel::end(const platform::reactive::Completion& completion, bool keepLoading) {
  // Loading is cleared and the guard released before the error is published.
  if (!keepLoading) setLoading(false);
  busy_.store(false);
  if (completion.isFailure()) publishError(shown(completion.error()));
}

std::shared_ptr<const TalvexError> ForgetViewModel::shown(const platform::ErrorPtr& failure) {
  // Any failure that is not a TalvexError is shown as a generic UnExpectedError.
  if (auto known = std::dynamic_pointer_cast<const TalvexError>(failure)) return known;
  return std::make_shared<UnExpectedError>("unExpectedError");
}

void ForgetViewModel::publishError(std::shared_ptr<const TalvexError> failure) const {
  // If no error subject is set, the failure is dropped.
  if (auto errors = error()) errors->send(std::move(failure));
}

}  // namespace talvex
