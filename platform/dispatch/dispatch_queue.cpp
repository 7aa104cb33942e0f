/*
 * Debug-only check that stops the process when the calling thread is not running the given queue.
 */
#include "platform/dispatch/dispatch_queue.h"

#include <cstdio>
#include <cstdlib>

namespace platform::dispatch {

#ifndef NDEBUG
void assertOnQueue(const DispatchQueue& queue, SourceLocation from) {
  if (queue.isCurrent()) return;
  // Prints file, line, function and queue label before aborting.
  std::fprintf(stderr, "Fatal: %s:%u: %s must run on queue \"%s\"\n", from.file_name(),
               static_cast<unsigned>(from.line()), from.function_name(), queue.label().c_str());
  std::abort();
}
#endif

}  // namespace platform::dispatch
