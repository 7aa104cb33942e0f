/*
 * Builds the new-password form's view tree in code, sized from the screen bounds, and returns the
 * named views in a NewPasswordFormViews for connectNewPasswordForm to wire into a screen.
 */
#include "TalvexFramework/uikit/controls/new_password_form_views.h"

#include <initializer_list>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/graphics/image.h"
#include "platform/ui/screen.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

// An eye picture beside a secure field: tapping it shows or hides the field's text.
std::shared_ptr<ui::UIImageView> eyePicture(const char* identifier, ui::CGRect frame) {
  auto view = named(std::make_shared<ui::UIImageView>(), identifier, frame);
  view->image = ui::UIImage::named("hideEyeIcon", frameworkBundle().get());
  view->contentMode = ui::UIViewContentMode::scaleAspectFit;
  // Enabled so that a tap recognizer added to the eye later can receive touches.
  view->isUserInteractionEnabled = true;
  return view;
}

}  // namespace

NewPasswordFormViews makeNewPasswordFormViews(const ui::NSCoder& coder) {
  // Frames follow the screen width. On a 390-point screen the fields are 294 wide (24 to 318), the
  // eyes run from x 326 to 350 (8 points past each field's end), and the title and button span
  // 342.
  const auto w = ui::UIScreen::bounds().size.width;
  const auto h = ui::UIScreen::bounds().size.height;
  NewPasswordFormViews form;
  form.root = nibRootView();
  form.scroll = named(std::make_shared<ui::UIScrollView>(), "scrollView", {0, 0, w, h});
  form.title = named(std::make_shared<ui::UILabel>(), "createPasswordLbl", {24, 200, w - 48, 32});
  form.password = named(CustomTextField::make(coder), "passwordTF", {24, 260, w - 96, 48});
  form.password->isSecureTextEntry = true;
  form.passwordEye = eyePicture("passowrdEyeImage", {w - 64, 272, 24, 24});
  form.retype = named(CustomTextField::make(coder), "reTypePasswordTF", {24, 350, w - 96, 48});
  form.retype->isSecureTextEntry = true;
  form.retypeEye = eyePicture("retypePasswordEyeImage", {w - 64, 362, 24, 24});
  form.submit = named(std::make_shared<TalvexCustomButton>(coder), "submitButton", {24, 740, w - 48, 48});
  // Subviews are added in this order, so a later one is drawn over an earlier one where they
  // overlap.
  for (const std::shared_ptr<ui::UIView>& view : std::initializer_list<std::shared_ptr<ui::UIView>>{
           form.title, form.password, form.passwordEye, form.retype, form.retypeEye, form.submit}) {
    form.scroll->addSubview(view);
  }
  form.root->addSubview(form.scroll);
  return form;
}

}  // namespace talvex
