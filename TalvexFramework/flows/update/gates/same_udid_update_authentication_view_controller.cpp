/*
 * Plugs the update flow's same-device request into the shared device-check screen: checkDevice
 * sends the device id, in the imei field, with the update step that withUpdateStep hands in. The
 * controller builds its model around the resolved use case with WhenScreenGone::drop.
 */
#include "TalvexFramework/flows/update/gates/same_udid_update_authentication_view_controller.h"

#include "TalvexFramework/flows/checks/internal/check_screen_kit.h"
#include "TalvexFramework/flows/update/hub/update_use_cases.h"

namespace talvex {

CheckCall<EmptyResponseModel> SameUDIUpdateAuthenticationViewModel::checkDevice(const std::string& udid) {
  return withUpdateStep([&](TalvexUpdateTypes step) {
    return updateAuthenticateUsingSameUDIDUseCase_->execute({.imei = udid, .updateStep = step});
  });
}

SameUDIDUpdateAuthenticationViewController::SameUDIDUpdateAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : DeviceCheckViewController(
          std::move(nibName), std::move(bundle),
          std::make_shared<SameUDIUpdateAuthenticationViewModel>(
              internal::resolved<UpdateAuthenticateUsingSameUDIDUseCase>("UpdateAuthenticateUsingSameUDIDUseCase")),
          WhenScreenGone::drop) {}

void SameUDIDUpdateAuthenticationViewController::viewDidLoad() {
  // The step must reach the model before the base load runs.
  screenViewModel()->setUpdateStep(updateStep);
  DeviceCheckViewController::viewDidLoad();
}

}  // namespace talvex
