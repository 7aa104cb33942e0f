// The device's position for every location screen (onboarding, authentication, forget, update):
// one record per request, from a one-shot request of the platform's location service.
//
//   useCase->execute().sink(nullptr, [](const DeviceIdInfo& info) {...}).store(cancellables);
//
// The registry holds one instance per session, so every screen shares its publisher: a record
// reaches every subscriber alive when it is sent, whoever asked. Each request makes a location
// manager of its own with default accuracy and keeps it until it answers; it never asks for
// permission. A request with no answer within kTimeout yields a failure record, and its late
// answer is dropped, so each request yields exactly one record. The publisher never ends.
// Thread contract: execute() on the main queue; records are sent on the main queue.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_GET_DEVICE_LOCATION_USE_CASE_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_GET_DEVICE_LOCATION_USE_CASE_H_

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/device/location_manager.h"
#include "platform/reactive/any_publisher.h"
#include "platform/reactive/passthrough_subject.h"

namespace talvex {

// One answer of the location service: both coordinates on success, else `error` 1 and, when the
// service reported an error, its description.
struct DeviceIdInfo {
  std::optional<std::string> latitude{};
  std::optional<std::string> longitude{};
  std::optional<std::int64_t> error{};
  std::optional<std::string> errorMessage{};

  bool operator==(const DeviceIdInfo&) const = default;
};

class GetDeviceLocationUseCase : public platform::device::CLLocationManagerDelegate,
                                 public std::enable_shared_from_this<GetDeviceLocationUseCase> {
 public:
  static constexpr std::chrono::seconds kTimeout{30};

  GetDeviceLocationUseCase() = default;

  // Starts one request and returns the shared publisher. Called on a shared instance (the
  // registry's).
  platform::reactive::AnyPublisher<DeviceIdInfo> execute();

  // The shortest decimal text that reads back to `degrees`, with a point and at least one decimal
  // place: 30 -> "30.0", 31.2357 -> "31.2357", never an exponent.
  static std::string coordinateText(double degrees);

  void locationManagerDidUpdateLocations(platform::device::CLLocationManager& manager,
                                         const std::vector<platform::device::CLLocation>& locations) override;
  void locationManagerDidFailWithError(platform::device::CLLocationManager& manager,
                                       const platform::Error& error) override;
  void locationManagerDidChangeAuthorization(platform::device::CLLocationManager& manager,
                                             platform::device::CLAuthorizationStatus status) override;

 private:
  // Sends `info` when `manager`'s request is still waiting, and lets the manager go.
  void answer(const platform::device::CLLocationManager& manager, const DeviceIdInfo& info);

  platform::reactive::PassthroughSubject<DeviceIdInfo> publisher_;
  // The managers whose requests wait for an answer (main queue only).
  std::map<const platform::device::CLLocationManager*, std::shared_ptr<platform::device::CLLocationManager>> pending_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_GET_DEVICE_LOCATION_USE_CASE_H_
