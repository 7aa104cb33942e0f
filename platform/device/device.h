// Stand-in for UIDevice: the app's vendor identifier and the orientation requests of the app.
//
//   auto id = platform::device::UIDevice::current().identifierForVendor();  // same text for the app's life
//   platform::device::UIDevice::current().requestOrientation(UIDeviceOrientation::portrait);
//
// The vendor identifier is a random UUID made at the first read and kept in the app home, so a
// later run of the same app reads the same one. Its file is the app's own: a link there is not
// followed, and a damaged entry is replaced by a new identifier (one that is no regular file is
// set aside first, as FileManager::setAsideUnlessRegularFile does). Orientation requests are recorded, as a headless
// device has nothing to turn.
// Thread contract: every member may be called from any thread.
#ifndef PLATFORM_DEVICE_DEVICE_H_
#define PLATFORM_DEVICE_DEVICE_H_

#include <mutex>
#include <optional>
#include <vector>

#include "platform/foundation/uuid.h"

namespace platform::device {

// The platform's raw values: portrait is 1.
enum class UIDeviceOrientation {
  unknown = 0,
  portrait = 1,
  portraitUpsideDown = 2,
  landscapeLeft = 3,
  landscapeRight = 4
};

class UIDevice {
 public:
  static UIDevice& current();

  // The app's vendor identifier; nullopt when it can be neither read nor stored (the platform
  // gives none then).
  std::optional<foundation::UUID> identifierForVendor();

  // Asks the device to turn to `orientation`; recorded in order.
  void requestOrientation(UIDeviceOrientation orientation);
  std::vector<UIDeviceOrientation> orientationRequests() const;
  void clearOrientationRequestsForTesting();
  // Forgets the identifier read so far, so that the next read looks at the app home again.
  void resetIdentifierForTesting();

 private:
  UIDevice() = default;

  mutable std::mutex mutex_;
  std::optional<foundation::UUID> identifierForVendor_;
  std::vector<UIDeviceOrientation> orientationRequests_;
};

}  // namespace platform::device

#endif  // PLATFORM_DEVICE_DEVICE_H_
