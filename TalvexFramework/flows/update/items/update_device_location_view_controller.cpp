/*
 * Builds the update flow's location screen on top of the onboarding one. The constructor resolves
 * the use case that reads the position and the one that sends it, both from the shared registry by
 * name. It wraps them, with the shared app configuration, in the base screen's view model. The
 * update-specific part is the override that ends the item with the update success popup.
 */
#include "TalvexFramework/flows/update/items/update_device_location_view_controller.h"

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/flows/update/items/update_items_use_cases.h"

namespace talvex {

// Both use cases are resolved while the screen is being constructed, so both names must already be
// registered when the screen maker runs.
UpdateDeviceLocationViewController::UpdateDeviceLocationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : DeviceLocationViewController(
          std::move(nibName), std::move(bundle),
          std::make_shared<UpdateDeviceLocationViewModel>(
              DIContainer::shared().resolve<GetDeviceLocationUseCase>("GetDeviceLocationUseCase"),
              DIContainer::shared().resolve<SendUpdateLocationInfoUseCase>("SendUpdateLocationInfoUseCase"),
              AppConfigurationsViewModel::shared())) {}

void UpdateDeviceLocationViewController::locationSent() { showUpdateSuccessPopup(); }

void registerUpdateDeviceLocationNib() { registerDeviceLocationNib("UpdateDeviceLocationViewController"); }

}  // namespace talvex
