// The same-device check of authentication (step kind 7), on the shared same-device screen: as it
// loads, it sends the device's vendor identifier, once, without a tap or a loader; a recognised
// device moves the engine on. Built with the nib "SameUDIDAuthenticationViewController" of the
// framework bundle; it resolves "AuthenticationConfigurationsViewModel" and
// "AuthenticateUsingSameUDIDUseCase" when it is built.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SAME_UDID_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SAME_UDID_AUTHENTICATION_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/authentication_forget/silent_check_view_models.h"
#include "TalvexFramework/flows/checks/device_check_view_controller.h"

namespace talvex {

class SameUDIDAuthenticationViewController final : public DeviceCheckViewController {
 public:
  // SameUDIDAuthenticationViewController("SameUDIDAuthenticationViewController", frameworkBundle())
  SameUDIDAuthenticationViewController(std::optional<std::string> nibName,
                                       std::shared_ptr<const platform::foundation::Bundle> bundle);

  std::shared_ptr<SameUDIDAuthenticationViewModel> screenViewModel() const {
    return std::static_pointer_cast<SameUDIDAuthenticationViewModel>(deviceViewModel());
  }

 protected:
  void checkPassed() override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SAME_UDID_AUTHENTICATION_VIEW_CONTROLLER_H_
