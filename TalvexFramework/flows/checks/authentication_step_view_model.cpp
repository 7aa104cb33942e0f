/*
 * Guards the engine pointer with engineMutex_, so reads and replacements on different threads
 * never race. The getter returns a copy taken under the lock, and the caller keeps that copy even
 * if the engine is replaced right after.
 */
#include "TalvexFramework/flows/checks/authentication_step_view_model.h"

namespace talvex {

std::shared_ptr<AuthenticationConfigurationsViewModel>
AuthenticationStepViewModel::authenticationConfigurationsViewModel() const {
  std::lock_guard lock(engineMutex_);
  return engine_;
}

void AuthenticationStepViewModel::setAuthenticationConfigurationsViewModel(
    std::shared_ptr<AuthenticationConfigurationsViewModel> engine) {
  std::lock_guard lock(engineMutex_);
  engine_ = std::move(engine);
}

}  // namespace talvex
