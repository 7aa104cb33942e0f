/*
 * Answers location requests from one process-wide setting: a coordinate, or one of several failure
 * or silent modes. The setting is read once from the environment and can be replaced through
 * LocationService::set. All shared state sits in one never-freed structure under a mutex,
 * including weak references to every manager that create() made. Managers post each answer to
 * their own queue and hold only weak pointers in those tasks, so an answer for a released manager
 * is dropped. set() uses the registry to reach managers that are updating continuously.
 */
#include "platform/device/location_manager.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform::device {

namespace {

struct ServiceState {
  std::mutex mutex;
  std::optional<LocationSetting> setting;
  int whenInUseRequests = 0;
  // Every manager alive, so that a new setting reaches those that update continuously.
  std::vector<std::weak_ptr<CLLocationManager>> managers;
};

ServiceState& state() {
  static ServiceState* shared = new ServiceState();
  return *shared;
}

// The caller must hold s.mutex. On first use it fills the setting, falling back to the default
// position when the variable is unset, empty or invalid, so later calls return the cached value
// without rereading the environment.
LocationSetting settingLocked(ServiceState& s) {
  if (!s.setting) {
    s.setting = LocationSetting{};
    if (const char* text = std::getenv(LocationService::kVariable); text != nullptr && *text != '\0') {
      if (auto parsed = LocationSetting::parse(text)) {
        s.setting = *parsed;
      } else {
        std::fprintf(stderr,
                     "%s: \"%s\" is neither a position (latitude,longitude) nor one of denied, "
                     "undetermined, fail, empty, silent; a position in Cairo is used\n",
                     LocationService::kVariable, text);
      }
    }
  }
  return *s.setting;
}

// Every kind but denied and undetermined, including fail, empty and silent, counts as authorized
// when in use.
CLAuthorizationStatus statusOf(const LocationSetting& setting) {
  switch (setting.kind) {
    case LocationSetting::Kind::denied:
      return CLAuthorizationStatus::denied;
    case LocationSetting::Kind::undetermined:
      return CLAuthorizationStatus::notDetermined;
    default:
      return CLAuthorizationStatus::authorizedWhenInUse;
  }
}

std::optional<double> parseDouble(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts inf and nan, so the finiteness check refuses them. Trailing text or an
  // empty field also fails, so "30.0x" and "" give nullopt.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::string_view toString(CLAuthorizationStatus status) {
  switch (status) {
    case CLAuthorizationStatus::notDetermined:
      return "notDetermined";
    case CLAuthorizationStatus::restricted:
      return "restricted";
    case CLAuthorizationStatus::denied:
      return "denied";
    case CLAuthorizationStatus::authorizedAlways:
      return "authorizedAlways";
    case CLAuthorizationStatus::authorizedWhenInUse:
      return "authorizedWhenInUse";
  }
  return "unknown";
}

std::string CLError::description() const {
  return "The operation couldn\u2019t be completed. (kCLErrorDomain error " + std::to_string(code()) + ".)";
}

std::optional<LocationSetting> LocationSetting::parse(std::string_view text) {
  using K = Kind;
  static constexpr std::pair<std::string_view, Kind> kNamed[] = {{"denied", K::denied},
                                                                 {"undetermined", K::undetermined},
                                                                 {"fail", K::fail},
                                                                 {"empty", K::empty},
                                                                 {"silent", K::silent}};
  for (const auto& [name, kind] : kNamed) {
    if (text == name) return LocationSetting{.kind = kind};
  }
  // Named kinds are matched first. Anything else is split at the first comma, so "30,31,5" fails
  // because "31,5" leaves text after the number.
  auto comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  auto latitude = parseDouble(text.substr(0, comma));
  auto longitude = parseDouble(text.substr(comma + 1));
  // Bounds are inclusive: "90,180" parses, while "90.1,0" does not.
  if (!latitude || !longitude || std::fabs(*latitude) > 90 || std::fabs(*longitude) > 180) return std::nullopt;
  return LocationSetting{.kind = K::position, .coordinate = {*latitude, *longitude}};
}

LocationSetting LocationService::setting() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return settingLocked(s);
}

void LocationService::set(LocationSetting setting) {
  auto& s = state();
  std::vector<std::shared_ptr<CLLocationManager>> alive;
  bool statusChanged = false;
  {
    std::lock_guard lock(s.mutex);
    // The old setting is read through settingLocked, so an unread variable is loaded first. The
    // authorization callback fires only when the status really differs: position to fail stays
    // authorized when in use and sends none.
    statusChanged = statusOf(settingLocked(s)) != statusOf(setting);
    s.setting = setting;
    for (const auto& weak : s.managers) {
      // Strong references are taken under the lock, but the tasks are posted after it is released;
      // each task takes the lock again through LocationService::setting().
      if (auto manager = weak.lock()) alive.push_back(std::move(manager));
    }
  }
  auto status = statusOf(setting);
  for (const auto& manager : alive) {
    std::weak_ptr<CLLocationManager> weak = manager;
    manager->queue_->async([weak, statusChanged, status] {
      auto self = weak.lock();
      if (!self) return;
      if (statusChanged) {
        if (auto delegate = self->delegate_.lock()) delegate->locationManagerDidChangeAuthorization(*self, status);
      }
      if (self->updating_) self->deliverAnswer();
    });
  }
}

int LocationService::whenInUseRequests() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.whenInUseRequests;
}

void LocationService::resetForTesting() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.setting.reset();
  s.whenInUseRequests = 0;
}

CLLocationManager::CLLocationManager(std::shared_ptr<dispatch::DispatchQueue> queue) : queue_(std::move(queue)) {}

std::shared_ptr<CLLocationManager> CLLocationManager::create(std::shared_ptr<dispatch::DispatchQueue> queue) {
  auto manager = std::make_shared<CLLocationManager>(std::move(queue));
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Expired entries are pruned on each create, so dead managers do not pile up in the registry.
  std::erase_if(s.managers, [](const auto& weak) { return weak.expired(); });
  s.managers.push_back(manager);
  return manager;
}

CLLocationManager::~CLLocationManager() = default;

CLAuthorizationStatus CLLocationManager::authorizationStatus() { return statusOf(LocationService::setting()); }

void CLLocationManager::requestWhenInUseAuthorization() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  ++s.whenInUseRequests;
}

void CLLocationManager::requestLocation() {
  std::weak_ptr<CLLocationManager> weak = weak_from_this();
  queue_->async([weak] {
    if (auto self = weak.lock()) self->deliverAnswer();
  });
}

void CLLocationManager::startUpdatingLocation() {
  if (updating_) return;
  updating_ = true;
  std::weak_ptr<CLLocationManager> weak = weak_from_this();
  queue_->async([weak] {
    // updating_ is checked again when the task runs, so a stop between start and the task
    // suppresses this first answer.
    if (auto self = weak.lock(); self && self->updating_) self->deliverAnswer();
  });
}

void CLLocationManager::stopUpdatingLocation() { updating_ = false; }

// Runs on the manager's queue with the manager held, so a delegate that releases it while answering
// does not pull it from under this call.
void CLLocationManager::deliverAnswer() {
  auto delegate = delegate_.lock();
  if (!delegate) return;
  // The setting is read at delivery, not at request time, so a set() in between decides the
  // answer.
  auto setting = LocationService::setting();
  switch (setting.kind) {
    case LocationSetting::Kind::position:
      delegate->locationManagerDidUpdateLocations(*this, {CLLocation{setting.coordinate}});
      break;
    case LocationSetting::Kind::empty:
      delegate->locationManagerDidUpdateLocations(*this, {});
      break;
    case LocationSetting::Kind::denied:
    case LocationSetting::Kind::undetermined:
      delegate->locationManagerDidFailWithError(*this, CLError(CLErrorCode::denied));
      break;
    case LocationSetting::Kind::fail:
      delegate->locationManagerDidFailWithError(*this, CLError(CLErrorCode::locationUnknown));
      break;
    // No callback at all, so the requester never hears back.
    case LocationSetting::Kind::silent:
      break;
  }
}

}  // namespace platform::device
