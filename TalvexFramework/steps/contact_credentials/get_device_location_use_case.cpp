/*
 * Answers each location request with one DeviceIdInfo record on a shared subject. execute()
 * creates a location manager, keeps it in pending_ and starts a one-shot request. Whichever comes
 * first, a delegate callback or the timeout, goes through answer(), which removes the manager and
 * sends the record. A manager no longer in pending_ is ignored, so later callbacks for it send
 * nothing.
 */
#include "TalvexFramework/steps/contact_credentials/get_device_location_use_case.h"

#include <charconv>
#include <iostream>

#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

namespace device = platform::device;
using platform::dispatch::DispatchQueue;

platform::reactive::AnyPublisher<DeviceIdInfo> GetDeviceLocationUseCase::execute() {
  platform::dispatch::assertOnMainQueue();
  auto status = device::CLLocationManager::authorizationStatus();
  auto manager = device::CLLocationManager::create(DispatchQueue::main());
  manager->setDelegate(weak_from_this());
  // This entry keeps the manager alive after the local pointer goes out of scope, until answer()
  // removes it.
  pending_[manager.get()] = manager;

  std::weak_ptr<GetDeviceLocationUseCase> weakSelf = weak_from_this();
  std::weak_ptr<device::CLLocationManager> weakManager = manager;
  if (status == device::CLAuthorizationStatus::notDetermined) {
    // While permission is not yet decided, the request starts on a later main-queue turn, and only
    // if the manager still exists then.
    DispatchQueue::main()->async([weakManager] {
      if (auto waiting = weakManager.lock()) waiting->requestLocation();
    });
  } else {
    manager->requestLocation();
  }
  // After kTimeout (30 seconds), a request that is still waiting gets an error record. If it was
  // already answered, answer() finds no entry and sends nothing.
  DispatchQueue::main()->asyncAfter(kTimeout, [weakSelf, weakManager] {
    auto self = weakSelf.lock();
    auto waiting = weakManager.lock();
    if (self && waiting) self->answer(*waiting, DeviceIdInfo{.error = 1});
  });
  return publisher_.eraseToAnyPublisher();
}

std::string GetDeviceLocationUseCase::coordinateText(double degrees) {
  char buffer[400];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, degrees, std::chars_format::fixed);
  std::string text(buffer, error == std::errc() ? end : buffer);
  // Fixed formatting of 30 gives "30", so ".0" is added; "-12.5" already has a point and stays as
  // it is.
  if (text.find_first_not_of("-0123456789") == std::string::npos) text += ".0";
  return text;
}

void GetDeviceLocationUseCase::locationManagerDidUpdateLocations(device::CLLocationManager& manager,
                                                                 const std::vector<device::CLLocation>& locations) {
  if (locations.empty()) {
    answer(manager, DeviceIdInfo{.error = 1});
    return;
  }
  const auto& coordinate = locations.front().coordinate;
  answer(manager, DeviceIdInfo{.latitude = coordinateText(coordinate.latitude),
                               .longitude = coordinateText(coordinate.longitude)});
}

void GetDeviceLocationUseCase::locationManagerDidFailWithError(device::CLLocationManager& manager,
                                                               const platform::Error& error) {
  answer(manager, DeviceIdInfo{.error = 1, .errorMessage = error.description()});
}

void GetDeviceLocationUseCase::locationManagerDidChangeAuthorization(device::CLLocationManager&,
                                                                     device::CLAuthorizationStatus status) {
  // Authorization changes are only printed; no request is started or answered here.
  std::cout << device::toString(status) << std::endl;
}

void GetDeviceLocationUseCase::answer(const device::CLLocationManager& manager, const DeviceIdInfo& info) {
  auto found = pending_.find(&manager);
  if (found == pending_.end()) return;
  // Kept until the record is out: the manager may be the one calling.
  auto keep = std::move(found->second);
  pending_.erase(found);
  publisher_.send(info);
}

}  // namespace talvex
