// The location step of onboarding (DeviceLocationScreen): the position it sends takes the
// onboarding step engine to the next step. Built with the nib "DeviceLocationViewController" of the
// framework bundle (registerDeviceLocationNib()); the registry gives "GetDeviceLocationUseCase" and
// "SendLocationInfoUseCase".
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_DEVICE_LOCATION_DEVICE_LOCATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_DEVICE_LOCATION_DEVICE_LOCATION_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/steps/contact_credentials/device_location/device_location_screen.h"
#include "TalvexFramework/steps/contact_credentials/device_location/device_location_view_model.h"
#include "platform/reactive/passthrough_subject.h"

namespace talvex {

class DeviceLocationViewController : public DeviceLocationScreen {
 public:
  // DeviceLocationViewController("DeviceLocationViewController", frameworkBundle())
  DeviceLocationViewController(std::optional<std::string> nibName,
                               std::shared_ptr<const platform::foundation::Bundle> bundle);

  const std::shared_ptr<DeviceLocationViewModel>& screenViewModel() const { return screenViewModel_; }
  platform::reactive::PassthroughSubject<DeviceLocationViewModel::Input> input;

  void viewDidLoad() override;
  void bind() override;

  void startButtonAction() override;
  void continueClicked() override;

 protected:
  // A screen over another call that sends the position (the update flow's).
  DeviceLocationViewController(std::optional<std::string> nibName,
                               std::shared_ptr<const platform::foundation::Bundle> bundle,
                               std::shared_ptr<DeviceLocationViewModel> screenViewModel);
  // The gateway took the position: the onboarding engine moves on.
  virtual void locationSent();

 private:
  void handle(const DeviceLocationViewModel::Output& output);

  std::shared_ptr<DeviceLocationViewModel> screenViewModel_;
};

// Registers the nib "DeviceLocationViewController" in the framework bundle.
void registerDeviceLocationNib();
// Registers the same layout under another nib name (a screen of the same shape).
void registerDeviceLocationNib(const std::string& name);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_DEVICE_LOCATION_DEVICE_LOCATION_VIEW_CONTROLLER_H_
