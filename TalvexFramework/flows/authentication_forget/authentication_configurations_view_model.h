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

class AuthenticationConfigurationsViewModel
    : public std::enable_shared_from_this<AuthenticationConfigurationsViewModel> {
 public:
  // The list as the server sent it, kept for the session; nothing reads it.
  std::vector<AuthenticationStepModel> configurationSteps() const;
  void setConfigurationSteps(std::vector<AuthenticationStepModel> steps);
  // The steps still to do, first one next.
  std::vector<AuthenticationStepModel> dynamicSteps() const;
  void setDynamicSteps(std::vector<AuthenticationStepModel> steps);

  // Removes the steps that open no screen (kinds 9 and 10, a step without a kind) from the front
  // of the list; true when no step is left then (nothing else happens). Otherwise removes the
  // first step, pushes its screen (kinds 1 to 8, each built over the nib named after its class in
  // frameworkBundle()) on `from`'s navigation controller (nothing for a caller without one) and
  // returns false. A screen whose nib is not registered in this build is not pushed:
  // UnExpectedError("unExpectedError") is shown on `from` when it is a base screen.
  bool navigateToNextStep(const std::shared_ptr<platform::ui::UIViewController>& from);

 private:
  mutable std::mutex mutex_;
  std::vector<AuthenticationStepModel> configurationSteps_;
  std::vector<AuthenticationStepModel> dynamicSteps_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_CONFIGURATIONS_VIEW_MODEL_H_
