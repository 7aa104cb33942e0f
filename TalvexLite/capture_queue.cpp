#include "TalvexLite/capture_queue.h"

#include "platform/dispatch/serial_queue.h"

namespace talvexlite {

platform::dispatch::DispatchQueue& captureQueue() {
  // Never destroyed: its thread may still be delivering when static objects go away.
  static auto* queue = new platform::dispatch::SerialQueue("talvexlite.capture");
  return *queue;
}

}  // namespace talvexlite
