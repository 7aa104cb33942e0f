// Lets queues wake up when the process clock is advanced or replaced.
#ifndef PLATFORM_DISPATCH_INTERNAL_CLOCK_WATCH_H_
#define PLATFORM_DISPATCH_INTERNAL_CLOCK_WATCH_H_

#include <cstdint>
#include <functional>

namespace platform::dispatch::internal {

// Registers a function called (on the advancing thread, with no clock lock held) each time the clock
// moves. The returned id removes it; removal waits for a call in progress to end.
std::uint64_t addClockWatcher(std::function<void()> watcher);
void removeClockWatcher(std::uint64_t id);
void notifyClockChanged();

}  // namespace platform::dispatch::internal

#endif  // PLATFORM_DISPATCH_INTERNAL_CLOCK_WATCH_H_
