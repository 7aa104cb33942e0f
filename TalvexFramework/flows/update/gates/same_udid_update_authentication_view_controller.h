// The same-device gate of the update flow: the shared same-device screen with the update request
// for the picked item, under the loader. A recognised device opens the item's update screen; any
// failure ends the session. The check runs once per gate.
// Nib "SameUDIDUpdateAuthenticationViewController"; it resolves
// "UpdateAuthenticateUsingSameUDIDUseCase".
// Thread contract: the screen on the main queue; replies on the URL session's queue.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_SAME_UDID_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_SAME_UDID_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/checks/device_check_view_controller.h"
#include "TalvexFramework/flows/checks/device_check_view_model.h"
#include "TalvexFramework/flows/update/gates/update_gate.h"

namespace talvex {

class UpdateAuthenticateUsingSameUDIDUseCase;

class SameUDIUpdateAuthenticationViewModel final : public DeviceCheckViewModel, public UpdateGateStep {
 public:
  explicit SameUDIUpdateAuthenticationViewModel(std::shared_ptr<UpdateAuthenticateUsingSameUDIDUseCase> useCase)
      : DeviceCheckViewModel(true), updateAuthenticateUsingSameUDIDUseCase_(std::move(useCase)) {}

 protected:
  CheckCall<EmptyResponseModel> checkDevice(const std::string& udid) override;

 private:
  const std::shared_ptr<UpdateAuthenticateUsingSameUDIDUseCase> updateAuthenticateUsingSameUDIDUseCase_;
};

class SameUDIDUpdateAuthenticationViewController final : public DeviceCheckViewController,
                                                         public UpdateGateViewController {
 public:
  SameUDIDUpdateAuthenticationViewController(std::optional<std::string> nibName,
                                             std::shared_ptr<const platform::foundation::Bundle> bundle);

  std::shared_ptr<SameUDIUpdateAuthenticationViewModel> screenViewModel() const {
    return std::static_pointer_cast<SameUDIUpdateAuthenticationViewModel>(deviceViewModel());
  }

  // Copies the picked item, then sends the check at once, the first time only.
  void viewDidLoad() override;

 protected:
  void checkPassed() override { navigateToUpdateStep(*this); }
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_SAME_UDID_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_
