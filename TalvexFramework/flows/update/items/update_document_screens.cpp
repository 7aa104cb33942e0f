/*
 * Registers the document and location items in two stages. The first stage registers the
 * national-ID and passport scenes. The second adds the location nib, then screen makers for the
 * location and security-question items, each keyed by the class name.
 */
#include "TalvexFramework/flows/update/items/update_document_screens.h"

#include <memory>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/flows/update/hub/update_step_kinds.h"
#include "TalvexFramework/flows/update/items/update_device_location_view_controller.h"
#include "TalvexFramework/flows/update/items/update_national_id_screens.h"
#include "TalvexFramework/flows/update/items/update_passport_screens.h"
#include "TalvexFramework/flows/update/items/update_security_questions_view_controller.h"

namespace talvex {

void registerUpdateDocumentScenes() {
  registerUpdateNationalIdScenes();
  registerUpdatePassportScenes();
}

void registerUpdateDocumentAndLocationScreens() {
  registerUpdateDocumentScenes();
  registerUpdateDeviceLocationNib();
  // The maker is a closure that builds a new screen on every call, loading the nib registered just
  // above from the framework bundle.
  registerUpdateNibScreen("UpdateDeviceLocationViewController", [] {
    return std::make_shared<UpdateDeviceLocationViewController>("UpdateDeviceLocationViewController",
                                                                frameworkBundle());
  });
  // This screen is built with its default constructor, so no nib name or bundle is passed here.
  registerUpdateNibScreen("UpdateSecurityQuestionsViewController",
                          [] { return std::make_shared<UpdateSecurityQuestionsViewController>(); });
}

}  // namespace talvex
