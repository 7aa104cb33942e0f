// What the authentication step screens share beyond the checks of both flows: their view models'
// state (the request state of a check and the session's engine), and the way a screen moves on once
// its check has passed.
//
//   // screen, on the view model's success output:
//   moveOnAfterCheck(*this, *screenViewModel()->authenticationConfigurationsViewModel());
//
// Thread contract: the view model state may be read and written from any thread (replies arrive
// on the URL session's queue); moveOnAfterCheck runs on the main queue.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_STEP_SUPPORT_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_STEP_SUPPORT_H_

#include <memory>

#include "TalvexFramework/flows/authentication_forget/authentication_configurations_view_model.h"
#include "TalvexFramework/flows/checks/authentication_step_view_model.h"
#include "TalvexFramework/flows/checks/check_view_model.h"

namespace talvex {

class BaseViewController;

// After `screen`'s check has passed: the engine opens the next step's screen, or, when no step is
// left, `screen` shows the authentication success popup.
void moveOnAfterCheck(BaseViewController& screen, AuthenticationConfigurationsViewModel& engine);

// The state of the authentication step view models that have no twin in the update gates.
class AuthenticationStepViewModelBase : public CheckViewModel, public AuthenticationStepViewModel {
 public:
  explicit AuthenticationStepViewModelBase(std::shared_ptr<AuthenticationConfigurationsViewModel> engine)
      : AuthenticationStepViewModel(std::move(engine)) {}
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_STEP_SUPPORT_H_
