// The forget flow's new device: registers the device in hand as soon as the screen loads; success
// shows the forget success popup, which returns to the steps list, and a failure offers "retry"
// and "cancel" (back to the steps list). Built over the nib "ForgetDeviceUDIDViewController" of
// the framework bundle (registered by registerForgetScreens()).
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_DEVICE_UDID_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_DEVICE_UDID_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/authentication_forget/forget_device_udid_view_model.h"
#include "TalvexFramework/flows/credentials/new_device_form.h"

namespace talvex {

class ForgetDeviceUDIDViewController final
    : public NewDeviceScreen<ForgetDeviceUDIDViewModel, ForgetDeviceInput, ForgetDeviceOutput> {
 public:
  ForgetDeviceUDIDViewController(std::optional<std::string> nibName,
                                 std::shared_ptr<const platform::foundation::Bundle> bundle);

 protected:
  void deviceAccepted() override { showForgetSuccessPopup(); }
  void returnToSteps() override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_DEVICE_UDID_VIEW_CONTROLLER_H_
