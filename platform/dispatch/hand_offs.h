// A process-wide tally of the hand-offs between threads: tasks posted to a queue from a thread other
// than the one that runs the queue, and requests handed to a URL session's worker from another
// thread. Each is a wake-up of a sleeping thread and a trip through the scheduler, which on a busy
// machine costs far more than the work itself; benchmarks read the tally around a path to show how
// often that path changes threads.
//
// Thread contract: both functions may be called from any thread; the count is exact once the
// threads that counted have been joined with, or have handed their work back to the reader.
#ifndef PLATFORM_DISPATCH_HAND_OFFS_H_
#define PLATFORM_DISPATCH_HAND_OFFS_H_

#include <cstdint>

namespace platform::dispatch {

// Hand-offs counted since the process started.
std::uint64_t threadHandOffs();

// Counts one hand-off (the queues and the URL sessions call it).
void countThreadHandOff();

}  // namespace platform::dispatch

#endif  // PLATFORM_DISPATCH_HAND_OFFS_H_
