// The location step of onboarding: explains that the device's position is needed, gets one from
// the shared location provider when the applicant taps "Get Location", shows it on a small map
// that cannot be moved, and sends it on "Continue"; the onboarding step engine then moves on. A
// position that cannot be had shows the failure text and a button that opens the app's settings.
// Built with the nib "DeviceLocationViewController" of the framework bundle
// (registerDeviceLocationNib()); the registry gives "GetDeviceLocationUseCase" and
// "SendLocationInfoUseCase".
//
// The screen keeps a location manager of its own that asks for when-in-use permission and
// updates continuously at the best accuracy while the screen lives; nothing reads its updates.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_DEVICE_LOCATION_DEVICE_LOCATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_DEVICE_LOCATION_DEVICE_LOCATION_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/steps/contact_credentials/device_location/device_location_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "platform/device/location_manager.h"
#include "platform/ui/activity_indicator_view.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/map_view.h"

namespace talvex {

class DeviceLocationViewController : public BaseViewController {
 public:
  // DeviceLocationViewController("DeviceLocationViewController", frameworkBundle())
  DeviceLocationViewController(std::optional<std::string> nibName,
                               std::shared_ptr<const platform::foundation::Bundle> bundle);

  ~DeviceLocationViewController() override = default;

  // Outlets, set by the nib.
  std::weak_ptr<platform::ui::UIActivityIndicatorView> loadingIndicator;
  std::weak_ptr<platform::ui::UIImageView> deviceLocationImageView;
  std::weak_ptr<platform::ui::UILabel> textLbl;
  std::weak_ptr<CustomButton> settingsButton;
  std::weak_ptr<platform::ui::MKMapView> mapView;
  std::weak_ptr<CustomButton> startButton;

  const std::shared_ptr<platform::device::CLLocationManager>& locationManager() const { return locationManager_; }
  const std::shared_ptr<DeviceLocationViewModel>& screenViewModel() const { return screenViewModel_; }
  platform::reactive::PassthroughSubject<DeviceLocationViewModel::Input> input;

  void viewDidLoad() override;
  void bind() override;

  // "Get Location": asks for the position.
  void startButtonAction();
  // "Continue" (the same button once a position is shown): sends it.
  void continueClicked();
  // Opens the app's settings page.
  void settingsClicked();

 protected:
  // A screen over another call that sends the position (the update flow's).
  DeviceLocationViewController(std::optional<std::string> nibName,
                               std::shared_ptr<const platform::foundation::Bundle> bundle,
                               std::shared_ptr<DeviceLocationViewModel> screenViewModel);
  // The gateway took the position: the onboarding engine moves on.
  virtual void locationSent();

 private:
  void handle(const DeviceLocationViewModel::Output& output);
  void showLoading(bool loading);

  const std::shared_ptr<platform::device::CLLocationManager> locationManager_;
  std::shared_ptr<DeviceLocationViewModel> screenViewModel_;
};

// Registers the nib "DeviceLocationViewController" in the framework bundle.
void registerDeviceLocationNib();
// Registers the same layout under another nib name (a screen of the same shape).
void registerDeviceLocationNib(const std::string& name);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_DEVICE_LOCATION_DEVICE_LOCATION_VIEW_CONTROLLER_H_
