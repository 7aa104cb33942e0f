// A unit of work posted to a queue: runs at most once, may own move-only state.
#ifndef PLATFORM_DISPATCH_TASK_H_
#define PLATFORM_DISPATCH_TASK_H_

#include <functional>

namespace platform::dispatch {

using Task = std::move_only_function<void()>;

}  // namespace platform::dispatch

#endif  // PLATFORM_DISPATCH_TASK_H_
