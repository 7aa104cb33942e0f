// Which task the calling thread is running, for DispatchQueue::currentTaskOrigin().
#ifndef PLATFORM_DISPATCH_INTERNAL_CURRENT_TASK_H_
#define PLATFORM_DISPATCH_INTERNAL_CURRENT_TASK_H_

#include "platform/dispatch/location.h"

#include "platform/dispatch/internal/task_queue.h"

namespace platform::dispatch::internal {

// Runs `posted`, recording its origin for the duration; the task is destroyed before returning.
void runPosted(PostedTask posted);

}  // namespace platform::dispatch::internal

#endif  // PLATFORM_DISPATCH_INTERNAL_CURRENT_TASK_H_
