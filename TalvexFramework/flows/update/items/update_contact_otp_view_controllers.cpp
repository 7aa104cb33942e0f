/*
 * Builds the phone and e-mail code screens of the update flow on top of the shared one-time-code
 * screen, and registers them as storyboard scenes. Each concrete screen resolves its submit and
 * resend use cases once, in its constructor. It wraps them in closures held by one
 * UpdateContactOtpViewModel, which adds the current requestId to every call. In viewDidLoad the
 * screen copies its own requestId into that view model before the base screen starts, and it adds
 * a skip button that goes back to the update steps list. The two kinds differ only in their use
 * cases, the target label and its font, the sent-to text and the control styling.
 */
#include "TalvexFramework/flows/update/items/update_contact_otp_view_controllers.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/update/items/update_email_use_cases.h"
#include "TalvexFramework/flows/update/items/update_phone_use_cases.h"
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/ui/screen.h"
#include "platform/ui/storyboard.h"

namespace talvex {

namespace ui = platform::ui;
using platform::reactive::AnyPublisher;

// View models

UpdateContactOtpViewModel::UpdateContactOtpViewModel(Submit submit, Resend resend)
    : OtpVerificationViewModel(nullptr), submit_(std::move(submit)), resend_(std::move(resend)) {}

// The id is read each time a check starts, not when the closures were made, so it picks up the
// value viewDidLoad copied in.
AnyPublisher<EmptyResponseModel> UpdateContactOtpViewModel::submitRequest(const std::string& code) {
  return submit_(code, requestId);
}
// Uses the same requestId as the checks, so a resend asks for a new code for the entry being
// verified.
AnyPublisher<EmptyResponseModel> UpdateContactOtpViewModel::resendRequest() { return resend_(requestId); }

// Shared screen

UpdateContactOtpScreen::UpdateContactOtpScreen(std::shared_ptr<UpdateContactOtpViewModel> viewModel)
    : OtpVerificationScreen(viewModel), contactViewModel_(std::move(viewModel)) {}

// The base view is built first so that scrollView exists. The skip button sits 24 points in from
// each side, 750 down and 44 high, so it is 342 wide on a 390-point screen. skipButton only
// observes it, and the scroll view's subviews are what keep it alive.
void UpdateContactOtpScreen::loadView() {
  OtpVerificationScreen::loadView();
  const auto width = ui::UIScreen::bounds().size.width;
  auto skip = named<ui::UIButton>("skipButton", ui::UIButtonType::system, ui::CGRect{24, 750, width - 48, 44});
  if (auto scroll = scrollView.lock()) scroll->addSubview(skip);
  skipButton = skip;
}

// The id is copied before the base viewDidLoad runs, so the view model already holds it when the
// base screen can send its first input.
void UpdateContactOtpScreen::viewDidLoad() {
  if (requestId) contactViewModel_->requestId = *requestId;
  OtpVerificationScreen::viewDidLoad();
  if (auto skip = skipButton.lock()) {
    skip->setTitle(texts::skip(), ui::UIControlState::normal);
    skip->addTarget(sharedAs<UpdateContactOtpScreen>(), &UpdateContactOtpScreen::skipButtonAction, ui::touchUpInside);
  }
}

// Returns to the update steps list without checking any code.
void UpdateContactOtpScreen::skipButtonAction() { popToUpdateFeatureSteps(*this); }

// Phone

UpdateMobileOtpVerificationViewController::UpdateMobileOtpVerificationViewController()
    : UpdateContactOtpScreen(std::make_shared<UpdateMobileOtpVerificationViewModel>(
          [submit = DIContainer::shared().resolve<UpdateSubmitMobileOtpUseCase>("UpdateSubmitMobileOtpUseCase")](
              const std::string& code, std::int64_t id) {
            // Only a new entry is checked here, so no old number goes with the code.
            return submit->execute({.otp = code, .oldPhoneNumber = std::nullopt, .id = id});
          },
          [resend = DIContainer::shared().resolve<UpdateSendPhoneOtpUseCase>("UpdateSendPhoneOtpUseCase")](
              std::int64_t id) { return resend->execute({.id = id}); })) {}

// Shows "+", then the country code, then the number, with an absent part as empty: "20" and
// "1001234567" give "+201001234567", and neither gives "+". phoneNumberLbl keeps only a weak
// reference to the label.
std::shared_ptr<ui::UILabel> UpdateMobileOtpVerificationViewController::makeTargetLabel() {
  // Appended piece by piece: GCC 12 reports a false overflow for `"literal" + std::string`.
  auto label = contact_steps::targetLabel(
      "phoneNumberLbl", std::string("+").append(countryCode.value_or("")).append(phoneNumber.value_or("")),
      contact_steps::fontOrSystem(regularFont(), 14));
  phoneNumberLbl = label;
  return label;
}

std::string UpdateMobileOtpVerificationViewController::sentToText() const { return texts::otpSendTo(); }

// Each control is styled only if it still exists; the e-mail screen does not override this and
// keeps the base styling.
void UpdateMobileOtpVerificationViewController::styleStepControls() {
  if (auto resend = resendButton.lock()) resend->setTintColor(primaryColor());
  if (auto edit = editButton.lock()) edit->layer().cornerRadius = 5;
}

// E-mail

UpdateEmailOtpVerificationViewController::UpdateEmailOtpVerificationViewController()
    : UpdateContactOtpScreen(std::make_shared<UpdateEmailOtpVerificationViewModel>(
          [submit = DIContainer::shared().resolve<UpdateSubmitEmailOtpUseCase>("UpdateSubmitEmailOtpUseCase")](
              const std::string& code, std::int64_t id) {
            return submit->execute({.otp = code, .oldEmail = std::nullopt, .id = id});
          },
          [resend = DIContainer::shared().resolve<UpdateSendEmailOtpUseCase>("UpdateSendEmailOtpUseCase")](
              std::int64_t id) { return resend->execute({.id = id}); })) {}

// The address is shown as given, or empty when unset, in the second font at 12 points rather than
// the phone screen's regular font at 14.
std::shared_ptr<ui::UILabel> UpdateEmailOtpVerificationViewController::makeTargetLabel() {
  auto label =
      contact_steps::targetLabel("emailLbl", email.value_or(""), contact_steps::fontOrSystem(secondFont(), 12));
  emailLbl = label;
  return label;
}

std::string UpdateEmailOtpVerificationViewController::sentToText() const { return texts::emailOtpSendTo(); }

// Without the framework bundle nothing is registered, and neither storyboard can produce these
// scenes. Each factory builds a fresh controller, which resolves its use cases at that moment.
void registerUpdateContactScenes() {
  const auto bundle = frameworkBundle();
  if (!bundle) return;
  ui::UIStoryboard::registerScene(kUpdateMobileVerificationStoryboardName, bundle.get(),
                                  "UpdateMobileOtpVerificationViewController",
                                  [] { return std::make_shared<UpdateMobileOtpVerificationViewController>(); });
  ui::UIStoryboard::registerScene(kUpdateEmailVerificationStoryboardName, bundle.get(),
                                  "UpdateEmailOtpVerificationViewController",
                                  [] { return std::make_shared<UpdateEmailOtpVerificationViewController>(); });
}

}  // namespace talvex
