// Stand-in for CoreLocation's CLLocationManager: the authorization status, the when-in-use request,
// one-shot and continuous updates, answered from what the host set up (LocationService below).
//
//   auto manager = CLLocationManager::create();           // delivers on the main queue
//   manager->setDelegate(self);                           // held weakly, as on the phone
//   manager->requestLocation();                           // one update, or one error, later
//
// Thread contract: create a manager and call its members on the queue it delivers on (the main
// queue unless another is given). Delegate callbacks come asynchronously on that queue, never from
// inside the call that asked for them, and only while the manager still exists: a manager released
// before its answer gets none. The class-level authorizationStatus() and LocationService are safe
// from any thread.
#ifndef PLATFORM_DEVICE_LOCATION_MANAGER_H_
#define PLATFORM_DEVICE_LOCATION_MANAGER_H_

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dispatch/dispatch_queue.h"
#include "platform/foundation/error.h"

namespace platform::device {

// The platform's raw values.
enum class CLAuthorizationStatus {
  notDetermined = 0,
  restricted = 1,
  denied = 2,
  authorizedAlways = 3,
  authorizedWhenInUse = 4
};

// "notDetermined", "denied", ... as the platform prints them.
std::string_view toString(CLAuthorizationStatus status);

struct CLLocationCoordinate2D {
  double latitude = 0;
  double longitude = 0;
};

struct CLLocation {
  CLLocationCoordinate2D coordinate;
};

// kCLErrorDomain's codes that this service reports.
enum class CLErrorCode { locationUnknown = 0, denied = 1 };

// The error a manager reports: domain "kCLErrorDomain" with its code. Its description is the
// platform's localized one: "The operation couldn’t be completed. (kCLErrorDomain error 1.)".
class CLError final : public NSError {
 public:
  explicit CLError(CLErrorCode code) : NSError("kCLErrorDomain", static_cast<long>(code)) {}
  std::string description() const override;
};

// Desired accuracies in metres, as the platform names them.
inline constexpr double kCLLocationAccuracyBest = -1;
inline constexpr double kCLLocationAccuracyHundredMeters = 100;

class CLLocationManager;

class CLLocationManagerDelegate {
 public:
  virtual ~CLLocationManagerDelegate() = default;
  virtual void locationManagerDidUpdateLocations(CLLocationManager&, const std::vector<CLLocation>&) {}
  virtual void locationManagerDidFailWithError(CLLocationManager&, const Error&) {}
  virtual void locationManagerDidChangeAuthorization(CLLocationManager&, CLAuthorizationStatus) {}
};

class CLLocationManager : public std::enable_shared_from_this<CLLocationManager> {
 public:
  // A manager with default settings (accuracy: hundred metres), delivering on `queue`.
  static std::shared_ptr<CLLocationManager> create(
      std::shared_ptr<dispatch::DispatchQueue> queue = dispatch::DispatchQueue::main());
  ~CLLocationManager();

  // The app's permission, the same for every manager.
  static CLAuthorizationStatus authorizationStatus();

  void setDelegate(std::weak_ptr<CLLocationManagerDelegate> delegate) { delegate_ = std::move(delegate); }
  void setDesiredAccuracy(double metres) { desiredAccuracy_ = metres; }
  double desiredAccuracy() const { return desiredAccuracy_; }

  // Asks for when-in-use permission. A headless device has nobody to ask: the request is recorded
  // (LocationService::whenInUseRequests()) and the status stays what the host set up.
  void requestWhenInUseAuthorization();
  // One answer: an update with the current position, or an error.
  void requestLocation();
  // An update now, and another whenever the host moves the device, until stopped.
  void startUpdatingLocation();
  void stopUpdatingLocation();
  bool isUpdatingLocation() const { return updating_; }

  CLLocationManager(std::shared_ptr<dispatch::DispatchQueue> queue);  // use create()

 private:
  friend class LocationService;
  void deliverAnswer();

  std::shared_ptr<dispatch::DispatchQueue> queue_;
  std::weak_ptr<CLLocationManagerDelegate> delegate_;
  double desiredAccuracy_ = kCLLocationAccuracyHundredMeters;
  bool updating_ = false;
};

// What the device answers, set up by the host (TALVEX_LOCATION, talvex-host --location) or a test.
struct LocationSetting {
  enum class Kind {
    position,      // authorized when in use; every request answers `coordinate`
    denied,        // status denied; requests fail with kCLErrorDenied
    undetermined,  // status not determined (nobody answers the permission request); requests fail
                   // with kCLErrorDenied
    fail,          // authorized; requests fail with kCLErrorLocationUnknown
    empty,         // authorized; an update that carries no location
    silent         // authorized; requests are never answered
  };
  Kind kind = Kind::position;
  CLLocationCoordinate2D coordinate{30.0444, 31.2357};

  // "30.0444,31.2357" (latitude in [-90, 90], longitude in [-180, 180]), "denied", "undetermined",
  // "fail", "empty" or "silent"; nullopt for any other text.
  static std::optional<LocationSetting> parse(std::string_view text);
};

class LocationService {
 public:
  // The variable a host sets: read at the first use, then kept until set() or resetForTesting().
  static constexpr const char* kVariable = "TALVEX_LOCATION";

  // The current setting; TALVEX_LOCATION when it parses (a text that does not is reported on
  // standard error once and left aside), else a position in Cairo, 30.0444,31.2357.
  static LocationSetting setting();
  // Replaces the setting. Managers that are updating continuously get the new position.
  static void set(LocationSetting setting);
  // How many when-in-use requests the app made.
  static int whenInUseRequests();
  // Forgets the setting and the requests, so that the next use reads TALVEX_LOCATION again.
  static void resetForTesting();
};

}  // namespace platform::device

#endif  // PLATFORM_DEVICE_LOCATION_MANAGER_H_
