// The update flow's location item: the onboarding location step's screen (one position from the
// shared provider, a still map, the settings button) over the update flow's call. A position the
// gateway takes ends the update with the update success popup; a refused one shows the gateway's
// message, and an authentication failure ends the session through the base screen's popup.
// Built with the nib "UpdateDeviceLocationViewController" of the framework bundle
// (registerUpdateDeviceLocationNib()); the registry gives "GetDeviceLocationUseCase" and
// "SendUpdateLocationInfoUseCase".
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_DEVICE_LOCATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_DEVICE_LOCATION_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/steps/contact_credentials/device_location/device_location_view_controller.h"

namespace talvex {

using UpdateDeviceLocationViewModel = DeviceLocationViewModel;

class UpdateDeviceLocationViewController final : public DeviceLocationViewController {
 public:
  // UpdateDeviceLocationViewController("UpdateDeviceLocationViewController", frameworkBundle())
  UpdateDeviceLocationViewController(std::optional<std::string> nibName,
                                     std::shared_ptr<const platform::foundation::Bundle> bundle);

 protected:
  void locationSent() override;
};

// Registers the nib "UpdateDeviceLocationViewController" in the framework bundle.
void registerUpdateDeviceLocationNib();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_DEVICE_LOCATION_VIEW_CONTROLLER_H_
