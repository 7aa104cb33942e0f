// The nibs of the update items' screens: each names its views after the outlets it fills, so tests
// and the example host find every control by its field name.
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/flows/update/hub/update_step_kinds.h"
#include "TalvexFramework/flows/update/items/update_add_email_view_controller.h"
#include "TalvexFramework/flows/update/items/update_add_mobile_number_view_controller.h"
#include "TalvexFramework/flows/update/items/update_contact_list_view_controllers.h"
#include "TalvexFramework/flows/update/items/update_contact_otp_view_controllers.h"
#include "TalvexFramework/flows/update/items/update_document_screens.h"
#include "TalvexFramework/flows/update/items/update_item_screens.h"
#include "TalvexFramework/flows/update/items/update_password_view_controller.h"
#include "TalvexFramework/uikit/controls/talvex_buttons.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/graphics/image.h"
#include "platform/ui/nib.h"
#include "platform/ui/screen.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

using Views = std::vector<std::shared_ptr<ui::UIView>>;

std::shared_ptr<ui::UIImageView> eyePicture(const char* identifier, ui::CGRect frame) {
  auto view = named(std::make_shared<ui::UIImageView>(), identifier, frame);
  view->image = ui::UIImage::named("hideEyeIcon", frameworkBundle().get());
  view->contentMode = ui::UIViewContentMode::scaleAspectFit;
  view->isUserInteractionEnabled = true;
  return view;
}

Views passwordNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  const auto w = ui::UIScreen::bounds().size.width;
  const auto h = ui::UIScreen::bounds().size.height;
  auto root = nibRootView();
  auto scroll = named(std::make_shared<ui::UIScrollView>(), "scrollView", {0, 0, w, h});
  auto title = named(std::make_shared<ui::UILabel>(), "createPasswordLbl", {24, 200, w - 48, 32});
  auto password = named(CustomTextField::make(coder), "passwordTF", {24, 260, w - 96, 48});
  password->isSecureTextEntry = true;
  auto eye = eyePicture("passowrdEyeImage", {w - 64, 272, 24, 24});
  auto retype = named(CustomTextField::make(coder), "reTypePasswordTF", {24, 350, w - 96, 48});
  retype->isSecureTextEntry = true;
  auto retypeEye = eyePicture("retypePasswordEyeImage", {w - 64, 362, 24, 24});
  auto submit = named(std::make_shared<TalvexCustomButton>(coder), "submitButton", {24, 740, w - 48, 48});
  for (const auto& view :
       std::initializer_list<std::shared_ptr<ui::UIView>>{title, password, eye, retype, retypeEye, submit}) {
    scroll->addSubview(view);
  }
  root->addSubview(scroll);
  if (auto* screen = dynamic_cast<UpdatePasswordViewController*>(owner)) {
    screen->scrollView = scroll;
    screen->createPasswordLbl = title;
    screen->passwordTF = password;
    screen->passowrdEyeImage = eye;
    screen->reTypePasswordTF = retype;
    screen->retypePasswordEyeImage = retypeEye;
    screen->submitButton = submit;
    submit->addTarget(screen->sharedAs<UpdatePasswordViewController>(),
                      &UpdatePasswordViewController::submitButtonAction, ui::touchUpInside);
  }
  return {root};
}

Views deviceNib(ui::UIResponder*, const ui::NSCoder&) {
  auto root = nibRootView();
  auto picture = named(std::make_shared<ui::UIImageView>(), "imageView",
                       {ui::UIScreen::bounds().size.width / 2 - 60, 200, 120, 120});
  picture->image = ui::UIImage::named("forgetIMEIIcon", frameworkBundle().get());
  root->addSubview(picture);
  return {root};
}

}  // namespace

void registerUpdateItemScreens() {
  auto bundle = frameworkBundle();
  if (!bundle) return;
  ui::UINib::registerNib("UpdatePasswordViewController", bundle.get(), passwordNib);
  ui::UINib::registerNib("UpdateDeviceUDIDViewController", bundle.get(), deviceNib);
  registerUpdateNibScreen("UpdatePasswordViewController", [] {
    return std::make_shared<UpdatePasswordViewController>(std::string("UpdatePasswordViewController"),
                                                          frameworkBundle());
  });
  registerUpdateNibScreen("UpdateDeviceUDIDViewController", [] {
    return std::make_shared<UpdateDeviceUDIDViewController>(std::string("UpdateDeviceUDIDViewController"),
                                                            frameworkBundle());
  });
  registerUpdateContactListScenes();
  registerUpdateAddMobileNumberScene();
  registerUpdateAddEmailScene();
  registerUpdateContactScenes();
  registerUpdateDocumentAndLocationScreens();
}

}  // namespace talvex
