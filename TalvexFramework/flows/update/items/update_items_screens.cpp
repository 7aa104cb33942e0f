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
#include "TalvexFramework/uikit/controls/new_password_form_views.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/graphics/image.h"
#include "platform/ui/nib.h"
#include "platform/ui/screen.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

using Views = std::vector<std::shared_ptr<ui::UIView>>;

Views passwordNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  const auto form = makeNewPasswordFormViews(coder);
  if (auto* screen = dynamic_cast<UpdatePasswordViewController*>(owner)) connectNewPasswordForm(*screen, form);
  return {form.root};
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
