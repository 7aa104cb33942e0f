/*
 * Builds the forget flow's new-device screen on the shared NewDeviceScreen. It supplies a view
 * model over the resolved ForgetDeviceUDIDUseCase and the `WhenScreenGone::drop` policy; the
 * flow's success popup and return are plugged into the base's hooks.
 */
#include "TalvexFramework/flows/authentication_forget/forget_device_udid_view_controller.h"

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/authentication_forget/forget_screens.h"
#include "TalvexFramework/flows/authentication_forget/forget_use_cases.h"

namespace talvex {

ForgetDeviceUDIDViewController::ForgetDeviceUDIDViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : NewDeviceScreen(std::move(nibName), std::move(bundle),
                      std::make_shared<ForgetDeviceUDIDViewModel>(
                          DIContainer::shared().resolve<ForgetDeviceUDIDUseCase>("ForgetDeviceUDIDUseCase")),
                      WhenScreenGone::drop) {}

// Leaves through the forget flow's common return to the steps list.
void ForgetDeviceUDIDViewController::returnToSteps() { returnToForgetSteps(*this); }

}  // namespace talvex
