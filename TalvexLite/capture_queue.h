// The capture stand-in's own serial queue: pictures are taken and delegates are called there.
//
// One queue for the process, made on first use and kept until the process ends, so that a report
// in flight is never cut off by the release of a screen.
#ifndef TALVEXLITE_CAPTURE_QUEUE_H_
#define TALVEXLITE_CAPTURE_QUEUE_H_

#include "platform/dispatch/dispatch_queue.h"

namespace talvexlite {

platform::dispatch::DispatchQueue& captureQueue();

}  // namespace talvexlite

#endif  // TALVEXLITE_CAPTURE_QUEUE_H_
