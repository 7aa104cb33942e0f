/*
 * Builds in code the view trees that registerNewPasswordNib and registerNewDeviceNib register by
 * name in the framework bundle. The password builder lays out fixed frames from the screen width
 * and connects each view to the owning NewPasswordForm's outlet through NibOutlets. It wires the
 * submit button only when there is an owner. The device builder uses the picture content mode
 * captured at registration.
 */
#include "TalvexFramework/flows/credentials/credential_nibs.h"

#include <memory>
#include <vector>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/flows/credentials/new_password_form.h"
#include "TalvexFramework/uikit/controls/talvex_buttons.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/graphics/image.h"
#include "platform/ui/nib.h"
#include "platform/ui/screen.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

using Views = std::vector<std::shared_ptr<ui::UIView>>;

// Every picture starts aspect-fit; newDeviceNib then sets the mode it was given.
std::shared_ptr<ui::UIImageView> picture(const char* identifier, const char* image, ui::CGRect frame) {
  auto view = named(std::make_shared<ui::UIImageView>(), identifier, frame);
  view->image = ui::UIImage::named(image, frameworkBundle().get());
  view->contentMode = ui::UIViewContentMode::scaleAspectFit;
  return view;
}

Views newPasswordNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  using Screen = NewPasswordForm;
  const NibOutlets<Screen> outlets(owner);
  // Frames follow the current screen width. At width 390, the fields span x 24 to 318 (width 390 -
  // 96) and the eyes sit at x 326 to 350 (390 - 64), inside that right margin.
  const auto w = ui::UIScreen::bounds().size.width;
  auto root = nibRootView();
  auto scroll = outlets.connect(&Screen::scrollView, formScrollView(*root));
  auto title = outlets.connect(&Screen::createPasswordLbl,
                               named(std::make_shared<ui::UILabel>(), "createPasswordLbl", {24, 200, w - 48, 32}));
  auto password =
      outlets.connect(&Screen::passwordTF, named(CustomTextField::make(coder), "passwordTF", {24, 260, w - 96, 48}));
  // Both fields start secure, matching the hideEyeIcon their eyes start with.
  password->isSecureTextEntry = true;
  auto eye =
      outlets.connect(&Screen::passowrdEyeImage, picture("passowrdEyeImage", "hideEyeIcon", {w - 64, 272, 24, 24}));
  // Enabled so the eye can receive taps to toggle its field.
  eye->isUserInteractionEnabled = true;
  auto retype = outlets.connect(&Screen::reTypePasswordTF,
                                named(CustomTextField::make(coder), "reTypePasswordTF", {24, 350, w - 96, 48}));
  retype->isSecureTextEntry = true;
  auto retypeEye = outlets.connect(&Screen::retypePasswordEyeImage,
                                   picture("retypePasswordEyeImage", "hideEyeIcon", {w - 64, 362, 24, 24}));
  retypeEye->isUserInteractionEnabled = true;
  auto submit = outlets.connect(
      &Screen::submitButton, named(std::make_shared<TalvexCustomButton>(coder), "submitButton", {24, 740, w - 48, 48}));
  addSubviews(*scroll, {title, password, eye, retype, retypeEye, submit});
  // Without an owning screen, the button is left with no action.
  if (auto* screen = outlets.owner()) {
    submit->addTarget(screen->sharedAs<NewPasswordViewController>(), &NewPasswordViewController::submitButtonAction,
                      ui::touchUpInside);
  }
  return {root};
}

Views newDeviceNib(ui::UIViewContentMode pictureMode) {
  auto root = nibRootView();
  // Centered across the width: a 120-wide picture placed at half the width minus 60.
  auto image = picture("imageView", "forgetIMEIIcon", {ui::UIScreen::bounds().size.width / 2 - 60, 200, 120, 120});
  image->contentMode = pictureMode;
  root->addSubview(image);
  return {root};
}

}  // namespace

void registerNewPasswordNib(const std::string& name) {
  ui::UINib::registerNib(name, frameworkBundle().get(), &newPasswordNib);
}

void registerNewDeviceNib(const std::string& name, ui::UIViewContentMode pictureMode) {
  // The mode is captured by value, so each registered name keeps the mode it was registered with.
  ui::UINib::registerNib(name, frameworkBundle().get(),
                         [pictureMode](ui::UIResponder*, const ui::NSCoder&) { return newDeviceNib(pictureMode); });
}

}  // namespace talvex
