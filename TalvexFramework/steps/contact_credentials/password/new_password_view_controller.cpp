/*
 * Holds the form logic shared by the new-password screens. setUpPasswordForm styles the fields and
 * wires the eye taps. bindPasswordEdits feeds each password edit into passwordChanged, which swaps
 * in a fresh retype rule. submitButtonAction either hands off to the subclass's sendNewPassword or
 * refreshes both error texts. Outlets are held weakly, so every step locks them and skips views
 * that are gone.
 */
#include "TalvexFramework/steps/contact_credentials/password/new_password_view_controller.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "TalvexFramework/steps/contact_credentials/password/password_view_controller.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/graphics/image.h"
#include "platform/ui/gesture_recognizer.h"

namespace talvex {

namespace ui = platform::ui;
using platform::reactive::Completion;

NewPasswordViewController::NewPasswordViewController(std::optional<std::string> nibName,
                                                     std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)) {}

void NewPasswordViewController::setUpPasswordForm() {
  auto self = sharedAs<NewPasswordViewController>();
  if (auto submit = submitButton.lock()) submit->setTitle(localized("confirmAndContinue"), ui::UIControlState::normal);
  if (auto title = createPasswordLbl.lock()) title->text = localized("updatePassword");
  const auto font = contact_steps::fontOrSystem(secondFont(), 15);
  if (auto password = passwordTF.lock()) {
    password->placeholder = localized("newPassword");
    password->font = font;
    password->validator = rules().password;
  }
  if (auto retype = reTypePasswordTF.lock()) {
    retype->placeholder = localized("type_your_confirm_password");
    retype->font = font;
    retype->validator = rules().retype;
  }
  // The lambda captures self by reference, so it must not outlive this call; it is used only on
  // the two lines below. The image is re-rendered as a template so that the primary tint shows.
  auto addEyeTap = [&self](const std::weak_ptr<ui::UIImageView>& weakEye, void (NewPasswordViewController::*action)()) {
    auto eye = weakEye.lock();
    if (!eye) return;
    if (eye->image) eye->image = eye->image->withRenderingMode(ui::UIImageRenderingMode::alwaysTemplate);
    eye->setTintColor(primaryColor());
    auto tap = std::make_shared<ui::UITapGestureRecognizer>();
    tap->addTarget(self, action);
    eye->addGestureRecognizer(tap);
  };
  addEyeTap(passowrdEyeImage, &NewPasswordViewController::showHidePasswordField);
  addEyeTap(retypePasswordEyeImage, &NewPasswordViewController::showHideReTypePasswordField);
  contact_steps::attachDismissKeyboard(self);
}

void NewPasswordViewController::bindPasswordEdits() {
  auto password = passwordTF.lock();
  if (!password) return;
  std::weak_ptr<NewPasswordViewController> weak = sharedAs<NewPasswordViewController>();
  // emplace replaces any earlier publisher with a fresh one before subscribing. The subscription
  // lives in cancellables and holds the screen weakly.
  password->changePublisher.emplace();
  password->changePublisher->eraseToAnyPublisher()
      .sink([](const Completion&) {},
            [weak](const std::string& text) {
              if (auto self = weak.lock()) self->passwordChanged(text);
            })
      .store(cancellables);
}

void NewPasswordViewController::passwordChanged(const std::string& password) {
  // The new rule is written both into the view model, through rules(), and onto the field, so that
  // submit and the field's own checks agree. A non-empty retype is re-checked at once, so a stale
  // mismatch message is refreshed; an empty retype is left alone.
  auto validator = std::make_shared<ReTypePasswordValidator>(password);
  rules().retype = validator;
  auto retype = reTypePasswordTF.lock();
  if (!retype) return;
  retype->validator = validator;
  if (!retype->text.empty()) retype->errorLabel->text = localized(validator->validate(retype->text));
}

void NewPasswordViewController::submitButtonAction() {
  platform::dispatch::assertOnMainQueue();
  // The rules are read once, and both must pass for sendNewPassword to be called. Otherwise each
  // field's error label is refreshed from its own validator, retype first, or cleared when the
  // field has no validator.
  if (const auto current = rules(); current.password->isValid() && current.retype->isValid()) {
    sendNewPassword();
    return;
  }
  for (const auto& weakField : {reTypePasswordTF, passwordTF}) {
    auto field = weakField.lock();
    if (!field) continue;
    field->errorLabel->text = field->validator ? localized(field->validator->validate(field->text)) : "";
  }
}

void NewPasswordViewController::showHidePasswordField() {
  auto field = passwordTF.lock();
  auto eye = passowrdEyeImage.lock();
  if (field && eye) togglePasswordVisibility(*field, *eye);
}

void NewPasswordViewController::showHideReTypePasswordField() {
  auto field = reTypePasswordTF.lock();
  auto eye = retypePasswordEyeImage.lock();
  if (field && eye) togglePasswordVisibility(*field, *eye);
}

}  // namespace talvex
