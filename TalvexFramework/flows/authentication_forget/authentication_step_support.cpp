#include "TalvexFramework/flows/authentication_forget/authentication_step_support.h"

#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

void moveOnAfterCheck(BaseViewController& screen, AuthenticationConfigurationsViewModel& engine) {
  platform::dispatch::assertOnMainQueue();
  // A check that answers while its screen is still coming in moves on once it has come: a push or
  // a popup is refused while a transition runs.
  if (auto coordinator = screen.transitionCoordinator()) {
    std::weak_ptr<BaseViewController> weakScreen = screen.sharedAs<BaseViewController>();
    std::weak_ptr<AuthenticationConfigurationsViewModel> weakEngine = engine.weak_from_this();
    coordinator->animate(nullptr, [weakScreen, weakEngine] {
      auto settled = weakScreen.lock();
      auto alive = weakEngine.lock();
      if (settled && alive) moveOnAfterCheck(*settled, *alive);
    });
    return;
  }
  if (engine.navigateToNextStep(screen.sharedAs<platform::ui::UIViewController>())) {
    screen.showAuthenticationSuccessPopup();
  }
}

}  // namespace talvex
