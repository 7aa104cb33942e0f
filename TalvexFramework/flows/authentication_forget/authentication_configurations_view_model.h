// The authentication step engine: keeps the level-of-trust steps of the session and, each time a
// step has succeeded, opens the screen of the next one, or says that none is left (the caller then
// shows the authentication success popup). The registry holds one per entry call under
// "AuthenticationConfigurationsViewModel".
//
//   if (engine->navigateToNextStep(screen)) screen->showAuthenticationSuccessPopup();
//
// Thread contract: navigateToNextStep is called on the main queue. The lists sit behind a lock:
// the start-up sequence writes them on the URL session's queue.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_CONFIGURATIONS_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_CONFIGURATIONS_VIEW_MODEL_H_

#include <memory>
#include <mutex>
#include <vector>

#include "TalvexFramework/flows/authentication_forget/authentication_step_model.h"

namespace platform::ui {
class UIViewController;
}  // namespace platform::ui

namespace talvex {

class AuthenticationConfigurationsViewModel {
 public:
  // The list as the server sent it, kept for the session; nothing reads it.
  std::vector<AuthenticationStepModel> configurationSteps() const;
  void setConfigurationSteps(std::vector<AuthenticationStepModel> steps);
  // The steps still to do, first one next.
  std::vector<AuthenticationStepModel> dynamicSteps() const;
  void setDynamicSteps(std::vector<AuthenticationStepModel> steps);

  // true when no step was left (nothing else happens). Otherwise pushes the first step's screen
  // on `from`'s navigation controller (kinds 1 to 8; nothing for the others or without one),
  // removes that step and returns false.
  bool navigateToNextStep(const std::shared_ptr<platform::ui::UIViewController>& from);

 private:
  mutable std::mutex mutex_;
  std::vector<AuthenticationStepModel> configurationSteps_;
  std::vector<AuthenticationStepModel> dynamicSteps_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_CONFIGURATIONS_VIEW_MODEL_H_
