/*
 * Defines the two authentication screens that ask the applicant nothing. The same-device screen is
 * a DeviceCheckViewController over its own view model. The expiry screen is a plain
 * BaseViewController: it sends its single input as it loads and moves the engine on when the one
 * success output arrives. Both screens resolve their use case and the engine when they are built.
 */
#include "TalvexFramework/flows/authentication_forget/authentication_device_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_session_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/national_id_or_passport_expiration_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/same_udid_authentication_view_controller.h"
#include "TalvexFramework/flows/checks/internal/check_screen_kit.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"

namespace talvex {

SameUDIDAuthenticationViewController::SameUDIDAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : DeviceCheckViewController(
          std::move(nibName), std::move(bundle),
          std::make_shared<SameUDIDAuthenticationViewModel>(
              resolvedAuthenticationEngine(),
              internal::resolved<AuthenticateUsingSameUDIDUseCase>("AuthenticateUsingSameUDIDUseCase")),
          WhenScreenGone::printBind) {}

void SameUDIDAuthenticationViewController::checkPassed() {
  // Passing the check hands the next step to moveOnAfterCheck, using the engine the view model
  // holds.
  moveOnAfterCheck(*this, *screenViewModel()->authenticationConfigurationsViewModel());
}

NationalIDOrPassportExpirationAuthenticationViewController::NationalIDOrPassportExpirationAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<NationalIDOrPassportExpirationAuthenticationViewModel>(
          resolvedAuthenticationEngine(),
          internal::resolved<AuthenticateIdOrPassportExpirationUseCase>("AuthenticateIdOrPassportExpirationUseCase"))) {
}

void NationalIDOrPassportExpirationAuthenticationViewController::viewDidLoad() {
  // The view model is assigned before BaseViewController::viewDidLoad runs, in the same order as
  // the other check screens.
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  // The check starts on its own once the screen has loaded, with no tap. handle drops the input if
  // beginQuietRequest refuses.
  input_.send(NationalIDOrPassportExpirationAuthenticationInput::AuthenticateExpiration{});
}

void NationalIDOrPassportExpirationAuthenticationViewController::bind() {
  bindError();
  bindLoading();
  // Success is the only output, so the closure ignores its value and only moves the engine on.
  bindOutputs(*this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
              [](const std::shared_ptr<NationalIDOrPassportExpirationAuthenticationViewController>& self,
                 const NationalIDOrPassportExpirationAuthenticationViewModel::Output&) {
                moveOnAfterCheck(*self, *self->screenViewModel()->authenticationConfigurationsViewModel());
              });
}

}  // namespace talvex
