// The phone and e-mail checks of authentication: the shared code form with the mode's requests and
// texts; a verified code moves the engine on.
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/flows/authentication_forget/authentication_otp_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_step_support.h"
#include "TalvexFramework/flows/authentication_forget/email_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/phone_authentication_view_controller.h"
#include "TalvexFramework/flows/checks/internal/check_screen_kit.h"

namespace talvex {

namespace {

// The view model over the engine and the twin's two use cases, resolved in this order.
template <class Model, class Verify, class Send>
std::shared_ptr<Model> codeModel(const char* verifyKey, const char* sendKey) {
  // The engine and the two use cases are bound to locals one at a time because C++ leaves the
  // evaluation order of a call's arguments unspecified. Only then is the resolution order fixed:
  // engine, verify, send.
  auto engine = resolvedAuthenticationEngine();
  auto verify = internal::resolved<Verify>(verifyKey);
  return std::make_shared<Model>(std::move(engine), std::move(verify), internal::resolved<Send>(sendKey));
}

}  // namespace

// The phone screen hands the shared code form two things: the phone view model, built from the
// phone use cases' registry keys, and the phone's sent-code text.
PhoneAuthenticationViewController::PhoneAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : CodeCheckViewController(std::move(nibName), std::move(bundle),
                              codeModel<PhoneAuthenticationViewModel, VerifyAuthenticationPhoneOtpUseCase,
                                        SendAuthenticationPhoneOtpUseCase>("VerifyAuthenticationPhoneOtpUseCase",
                                                                           "SendAuthenticationPhoneOtpUseCase"),
                              texts::phoneOtpSent()) {}

// Runs once the shared form reports a verified code. The engine passed on is the one the view
// model holds, which is the one resolved when this screen was built.
void PhoneAuthenticationViewController::checkPassed() {
  moveOnAfterCheck(*this, *screenViewModel()->authenticationConfigurationsViewModel());
}

// The e-mail twin of the phone screen has the same shape, with the e-mail use cases' keys and the
// e-mail sent-code text.
EmailAuthenticationViewController::EmailAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : CodeCheckViewController(std::move(nibName), std::move(bundle),
                              codeModel<EmailAuthenticationViewModel, VerifyAuthenticationEmailOtpUseCase,
                                        SendAuthenticationEmailOtpUseCase>("VerifyAuthenticationEmailOtpUseCase",
                                                                           "SendAuthenticationEmailOtpUseCase"),
                              texts::emailOtpSendTo()) {}

// As on the phone screen, a passed check gives moveOnAfterCheck this screen and its view model's
// engine.
void EmailAuthenticationViewController::checkPassed() {
  moveOnAfterCheck(*this, *screenViewModel()->authenticationConfigurationsViewModel());
}

}  // namespace talvex
