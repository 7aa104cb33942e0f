/*
 * Builds the code field lazily and wires the shared code form onto a screen's outlets, skipping
 * each outlet that is no longer alive.
 */
#include "TalvexFramework/steps/contact_credentials/contact_steps/code_entry_form.h"

#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/uikit/controls/otp/make_otp_field.h"

namespace talvex {

namespace ui = platform::ui;

const std::shared_ptr<VadadOTPField>& CodeEntryForm::otpField() {
  // Built on the first call only, so every call returns the same field with identifier "otpField".
  if (!otpField_) {
    otpField_ = makeOtpField();
    otpField_->accessibilityIdentifier = "otpField";
  }
  return otpField_;
}

void CodeEntryForm::setUpCodeForm(const std::shared_ptr<ui::UIViewController>& screen, const std::string& sentTo) {
  if (auto label = otpNotReceivedLbl.lock()) label->text = texts::timerOtpMessage();
  if (auto label = messageSentLbl.lock()) label->text = sentTo;
  if (auto label = secondsTxtLbl.lock()) label->text = texts::second();
  contact_steps::attachDismissKeyboard(screen);
  if (auto container = otpViewContainer.lock()) {
    const auto& field = otpField();
    field->translatesAutoresizingMaskIntoConstraints = false;
    container->addSubview(field);
    ui::NSLayoutConstraint::activate({
        field->centerYAnchor().constraint(container->centerYAnchor()),
        field->centerXAnchor().constraint(container->centerXAnchor()),
        field->widthAnchor().constraint(container->widthAnchor(), -32),
        field->heightAnchor().constraint(70.0),
    });
    // A screen that is not a VadadOTPFieldDelegete leaves the delegate null.
    field->otpDelegete = std::dynamic_pointer_cast<VadadOTPFieldDelegete>(screen);
  }
  // The tokens are kept in keyboardTokens_; a second call replaces the earlier ones.
  if (auto scroll = scrollView.lock()) keyboardTokens_ = contact_steps::observeKeyboard(scroll, 30);
}

}  // namespace talvex
