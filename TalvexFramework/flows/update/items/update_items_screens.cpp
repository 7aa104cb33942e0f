// The update items' screens: their nibs and the hub's way to each.
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/flows/credentials/credential_nibs.h"
#include "TalvexFramework/flows/update/hub/update_step_kinds.h"
#include "TalvexFramework/flows/update/items/update_add_email_view_controller.h"
#include "TalvexFramework/flows/update/items/update_add_mobile_number_view_controller.h"
#include "TalvexFramework/flows/update/items/update_contact_list_view_controllers.h"
#include "TalvexFramework/flows/update/items/update_contact_otp_view_controllers.h"
#include "TalvexFramework/flows/update/items/update_device_udid_view_controller.h"
#include "TalvexFramework/flows/update/items/update_document_screens.h"
#include "TalvexFramework/flows/update/items/update_item_screens.h"
#include "TalvexFramework/flows/update/items/update_password_view_controller.h"

namespace talvex {

// Registers the update items' screens with the framework bundle: the nibs of the password and
// device screens, factories that build those two controllers by nib name, and then the scenes of
// the contact list, mobile number, email, contact, and document and location items. When the
// framework bundle cannot be found, nothing is registered at all.
void registerUpdateItemScreens() {
  auto bundle = frameworkBundle();
  if (!bundle) return;
  registerNewPasswordNib("UpdatePasswordViewController");
  registerNewDeviceNib("UpdateDeviceUDIDViewController", platform::ui::UIViewContentMode::scaleToFill);
  // Each factory looks up the framework bundle again when it builds a controller instead of
  // holding the one checked above, and the registered name and the nib name are the same text.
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
