/*
 * Puts the device item on the shared new-device screen. The constructor resolves
 * UpdateDeviceUDIDUseCase from the registry by name, wraps it in the item's view model and passes
 * WhenScreenGone::printBind. returnToSteps pops back to the update steps list.
 */
#include "TalvexFramework/flows/update/items/update_device_udid_view_controller.h"

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/update/items/update_password_device_use_cases.h"
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"

namespace talvex {

// The use case is resolved during construction, so it must already be registered when the screen
// is built.
UpdateDeviceUDIDViewController::UpdateDeviceUDIDViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : NewDeviceScreen(std::move(nibName), std::move(bundle),
                      std::make_shared<UpdateDeviceUDIDViewModel>(
                          DIContainer::shared().resolve<UpdateDeviceUDIDUseCase>("UpdateDeviceUDIDUseCase")),
                      WhenScreenGone::printBind) {}

void UpdateDeviceUDIDViewController::returnToSteps() { popToUpdateFeatureSteps(*this); }

}  // namespace talvex
