// The device-location screen: shows the applicant's position on a map and sends it. Built with
// the nib "DeviceLocationViewController" of the framework bundle.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_DEVICE_LOCATION_DEVICE_LOCATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_DEVICE_LOCATION_DEVICE_LOCATION_VIEW_CONTROLLER_H_

#include "TalvexFramework/uikit/base/base_view_controller.h"

namespace talvex {

class DeviceLocationViewController : public BaseViewController {
 public:
  // DeviceLocationViewController("DeviceLocationViewController", frameworkBundle())
  using BaseViewController::BaseViewController;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_DEVICE_LOCATION_DEVICE_LOCATION_VIEW_CONTROLLER_H_
