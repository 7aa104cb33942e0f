// The device item: sends the device in hand (model name, "iOS", vendor identifier) as soon as it
// loads. Success ends the update flow with the update success popup; every failure, an AuthError
// included, shows this screen's own popup: "retry" sends the same values again, "cancel" returns to
// the update steps list without a report to the host. Built over the nib
// "UpdateDeviceUDIDViewController" of the framework bundle (update_item_screens.h).
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_DEVICE_UDID_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_DEVICE_UDID_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/credentials/new_device_form.h"
#include "TalvexFramework/flows/update/items/update_items_view_models.h"

namespace talvex {

class UpdateDeviceUDIDViewController final
    : public NewDeviceScreen<UpdateDeviceUDIDViewModel, UpdateDeviceUDIDInput, UpdateDeviceUDIDOutput> {
 public:
  UpdateDeviceUDIDViewController(std::optional<std::string> nibName,
                                 std::shared_ptr<const platform::foundation::Bundle> bundle);

 protected:
  void deviceAccepted() override { showUpdateSuccessPopup(); }
  void returnToSteps() override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_DEVICE_UDID_VIEW_CONTROLLER_H_
