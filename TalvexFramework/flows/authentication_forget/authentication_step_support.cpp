#include "TalvexFramework/flows/authentication_forget/authentication_step_support.h"

#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

std::shared_ptr<const TalvexError> authenticationFailure(const platform::ErrorPtr& error) {
  if (auto failure = std::dynamic_pointer_cast<const TalvexError>(error)) {
    return std::make_shared<AuthError>(failure->message());
  }
  return std::make_shared<AuthError>(texts::authenticationFailed());
}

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

std::optional<TalvexErrorSubject> AuthenticationStepViewModelBase::error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

void AuthenticationStepViewModelBase::setError(std::optional<TalvexErrorSubject> error) {
  std::lock_guard lock(mutex_);
  error_ = std::move(error);
}

std::shared_ptr<AuthenticationConfigurationsViewModel>
AuthenticationStepViewModelBase::authenticationConfigurationsViewModel() const {
  std::lock_guard lock(mutex_);
  return engine_;
}

void AuthenticationStepViewModelBase::setAuthenticationConfigurationsViewModel(
    std::shared_ptr<AuthenticationConfigurationsViewModel> engine) {
  std::lock_guard lock(mutex_);
  engine_ = std::move(engine);
}

void AuthenticationStepViewModelBase::sendError(const std::shared_ptr<const TalvexError>& failure) const {
  if (auto subject = error()) subject->send(failure);
}

}  // namespace talvex
