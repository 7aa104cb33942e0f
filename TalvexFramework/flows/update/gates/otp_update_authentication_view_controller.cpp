#include "TalvexFramework/flows/update/gates/otp_update_authentication_view_controller.h"

#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/flows/checks/internal/check_screen_kit.h"
#include "TalvexFramework/flows/update/hub/update_use_cases.h"
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

namespace ui = platform::ui;

OtpUpdateAuthenticationViewController::OtpUpdateAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle,
    std::shared_ptr<CodeCheckViewModel> model, std::string sentMessage)
    : CodeCheckViewController(std::move(nibName), std::move(bundle), std::move(model), std::move(sentMessage)) {}

void OtpUpdateAuthenticationViewController::viewDidLoad() {
  gateStep().setUpdateStep(updateStep);
  CodeCheckViewController::viewDidLoad();
  auto leave = internal::requireOutlet(exitButton, "OtpUpdateAuthenticationViewController", "exitButton");
  leave->setTitle(texts::exitText(), ui::UIControlState::normal);
  leave->addTarget(sharedAs<OtpUpdateAuthenticationViewController>(),
                   &OtpUpdateAuthenticationViewController::exitAction, ui::UIControlEvents::touchUpInside);
}

void OtpUpdateAuthenticationViewController::codeSent(const std::string& destination) {
  if (auto address = addressLabel.lock()) address->text = destination;
}

void OtpUpdateAuthenticationViewController::exitAction() {
  platform::dispatch::assertOnMainQueue();
  popToUpdateFeatureSteps(*this);
}

EmailUpdateAuthenticationViewController::EmailUpdateAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : OtpUpdateAuthenticationViewController(
          std::move(nibName), std::move(bundle),
          [] {
            auto engine = resolvedAuthenticationEngine();
            auto verify = internal::resolved<VerifyUpdateAuthenticationEmailOtpUseCase>(
                "VerifyUpdateAuthenticationEmailOtpUseCase");
            auto send =
                internal::resolved<SendUpdateAuthenticationEmailOtpUseCase>("SendUpdateAuthenticationEmailOtpUseCase");
            return std::make_shared<EmailUpdateAuthenticationViewModel>(std::move(engine), std::move(verify),
                                                                        std::move(send));
          }(),
          texts::emailOtpSendTo()) {}

PhoneUpdateAuthenticationViewController::PhoneUpdateAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : OtpUpdateAuthenticationViewController(
          std::move(nibName), std::move(bundle),
          [] {
            auto verify = internal::resolved<VerifyUpdateAuthenticationPhoneOtpUseCase>(
                "VerifyUpdateAuthenticationPhoneOtpUseCase");
            auto send =
                internal::resolved<SendUpdateAuthenticationPhoneOtpUseCase>("SendUpdateAuthenticationPhoneOtpUseCase");
            return std::make_shared<PhoneUpdateAuthenticationViewModel>(std::move(verify), std::move(send));
          }(),
          texts::phoneOtpSent()) {}

}  // namespace talvex
