// The forget flow's new location: the onboarding location screen (DeviceLocationScreen) over the
// forget flow's call. The position the gateway takes ends the step with the forget success popup,
// which returns to the steps list; a refusal shows the base screen's error popup ("exit" ends the
// session for an authentication failure, else "done" and a close control), and the screen stays
// located so that "Continue" may be tapped again. Built with the nib
// "ForgetDeviceLocationViewController" of the framework bundle (registered by
// registerForgetScreens()); the registry gives "GetDeviceLocationUseCase" and
// "SendForgetLocationInfoUseCase".
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_LOCATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_LOCATION_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/authentication_forget/forget_location_view_model.h"
#include "TalvexFramework/steps/contact_credentials/device_location/device_location_screen.h"
#include "platform/reactive/passthrough_subject.h"

namespace talvex {

class ForgetDeviceLocationViewController final : public DeviceLocationScreen {
 public:
  // ForgetDeviceLocationViewController("ForgetDeviceLocationViewController", frameworkBundle())
  ForgetDeviceLocationViewController(std::optional<std::string> nibName,
                                     std::shared_ptr<const platform::foundation::Bundle> bundle);

  const std::shared_ptr<ForgetDeviceLocationViewModel>& screenViewModel() const { return screenViewModel_; }
  platform::reactive::PassthroughSubject<ForgetLocationInput::Type> input;

  void viewDidLoad() override;
  void bind() override;

  void startButtonAction() override;
  void continueClicked() override;

 private:
  void handle(const ForgetLocationOutput::Type& output);

  std::shared_ptr<ForgetDeviceLocationViewModel> screenViewModel_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_LOCATION_VIEW_CONTROLLER_H_
