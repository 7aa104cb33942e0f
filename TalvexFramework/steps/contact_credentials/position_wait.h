// A location screen's wait for the device's position. Every location screen shares the provider's
// publisher (GetDeviceLocationUseCase), so a wait acts on the first record sent after it began and
// on none after; a new wait replaces the one before.
//
//   position_.start(*getDeviceIdLocationUseCase_, weak_from_this(), &DeviceLocationViewModel::received);
//
// Thread contract: main queue only (the provider's records come there).
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_POSITION_WAIT_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_POSITION_WAIT_H_

#include <memory>

#include "TalvexFramework/steps/contact_credentials/get_device_location_use_case.h"
#include "platform/reactive/cancellable.h"

namespace talvex {

class PositionWait {
 public:
  // Asks `provider` for a position; `received` runs with the first record that comes while `owner`
  // lives (the wait holds it weakly).
  template <class Owner>
  void start(GetDeviceLocationUseCase& provider, std::weak_ptr<Owner> owner,
             void (Owner::*received)(const DeviceIdInfo&)) {
    auto waiting = std::make_shared<bool>(true);
    waiting_ = waiting;
    subscription_ = provider.execute().sink([](const platform::reactive::Completion&) {},
                                            [weak = std::move(owner), waiting, received](const DeviceIdInfo& info) {
                                              if (!*waiting) return;
                                              *waiting = false;
                                              if (auto self = weak.lock()) ((*self).*received)(info);
                                            });
  }

  // Whether a wait has begun and had no record yet.
  bool isWaiting() const { return waiting_ && *waiting_; }

 private:
  std::shared_ptr<bool> waiting_;
  platform::reactive::AnyCancellable subscription_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_POSITION_WAIT_H_
