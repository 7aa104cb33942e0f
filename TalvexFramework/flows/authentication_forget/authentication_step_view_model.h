// The view model of an authentication step screen: a ViewModel that holds the session's
// authentication step engine, so that its screen can move on when the step's check succeeds.
// The eight authentication view models adopt it, and two of the update flow hold the engine
// without moving it on.
// Thread contract: the engine is set when the view model is built, on the main queue, and read
// there.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_STEP_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_STEP_VIEW_MODEL_H_

#include <memory>

#include "TalvexFramework/flows/authentication_forget/authentication_configurations_view_model.h"
#include "TalvexFramework/uikit/base/view_model.h"

namespace talvex {

class AuthenticationStepViewModel : public ViewModel {
 public:
  // The engine resolved from the registry under "AuthenticationConfigurationsViewModel".
  virtual std::shared_ptr<AuthenticationConfigurationsViewModel> authenticationConfigurationsViewModel() const = 0;
  virtual void setAuthenticationConfigurationsViewModel(
      std::shared_ptr<AuthenticationConfigurationsViewModel> engine) = 0;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_STEP_VIEW_MODEL_H_
