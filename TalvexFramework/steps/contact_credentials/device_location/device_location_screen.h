// What the location screens of onboarding and of the forget flow share: the views of the nib
// "DeviceLocationViewController" (registerDeviceLocationNib()) and what they show. The screen
// explains that the device's position is needed; "Get Location" asks for one, which is then shown
// on a small map that cannot be moved, and the same button becomes "Continue", which sends it. A
// position that cannot be had shows the failure text and a button that opens the app's settings.
// Each screen brings its view model and what follows a sent position.
//
// The screen keeps a location manager of its own that asks for when-in-use permission and
// updates continuously at the best accuracy while the screen lives; nothing reads its updates.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_DEVICE_LOCATION_DEVICE_LOCATION_SCREEN_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_DEVICE_LOCATION_DEVICE_LOCATION_SCREEN_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/networking/errors/talvex_error.h"
#include "TalvexFramework/steps/contact_credentials/get_device_location_use_case.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "platform/device/location_manager.h"
#include "platform/ui/activity_indicator_view.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/map_view.h"

namespace talvex {

class DeviceLocationScreen : public BaseViewController {
 public:
  // Outlets, set by the nib.
  std::weak_ptr<platform::ui::UIActivityIndicatorView> loadingIndicator;
  std::weak_ptr<platform::ui::UIImageView> deviceLocationImageView;
  std::weak_ptr<platform::ui::UILabel> textLbl;
  std::weak_ptr<CustomButton> settingsButton;
  std::weak_ptr<platform::ui::MKMapView> mapView;
  std::weak_ptr<CustomButton> startButton;

  const std::shared_ptr<platform::device::CLLocationManager>& locationManager() const { return locationManager_; }

  // The base set-up (which binds the view model set before it), then the explaining state and the
  // screen's own location manager.
  void viewDidLoad() override;

  // "Get Location": asks for the position.
  virtual void startButtonAction() = 0;
  // "Continue" (the same button once a position is shown): sends it.
  virtual void continueClicked() = 0;
  // Opens the app's settings page.
  void settingsClicked();

 protected:
  DeviceLocationScreen(std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle);

  // The inline loader in the start button's place follows `isLoading`, in place of the base overlay.
  void bindInlineLoading(const std::optional<LoadingSubject>& isLoading);
  void showLoading(bool loading);
  // A position: the map centred on it, the success text, and the button now only "Continue".
  void showPosition(const DeviceIdInfo& info);
  // No position: the failure text, and the settings button when the service's code is 1.
  void showFailure(const std::shared_ptr<const DataProviderError>& error);

 private:
  const std::shared_ptr<platform::device::CLLocationManager> locationManager_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_DEVICE_LOCATION_DEVICE_LOCATION_SCREEN_H_
