/*
 * Runs the normal GETs sent beside a crowd and names how a crowd connection ended. probe,
 * probeTimes and probeUntil differ only in the condition they pass to probeWhile, which sends one
 * GET per tick and gathers the figures into Probes.
 */
#include "gateway_load/crowd.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace gateway_load {

// What ended a connection, from the first bytes the gateway sent on it: "408", or how it closed.
std::string endingOf(std::string_view received, bool reset) {
  // A status line such as "HTTP/1.1 408 Request Timeout" holds its three digits at offsets 9 to
  // 11, so at least 12 bytes are needed.
  if (received.starts_with("HTTP/1.") && received.size() >= 12) return std::string(received.substr(9, 3));
  if (!received.empty()) return "bytes that are no HTTP";
  return reset ? "reset without a reply" : "closed without a reply";
}

namespace {

Probes probeWhile(const std::function<Exchange(Clock::time_point)>& get, const std::function<bool()>& going,
                  Clock::duration every, std::atomic<int>* begun = nullptr) {
  Probes probes;
  const auto send = [&] {
    if (begun != nullptr) ++*begun;
    return get(Clock::now() + patience());
  };
  // The sent == 0 test sends at least once; adding `every` to the last time keeps the pace, so a
  // slow reply shortens the next wait.
  for (auto next = Clock::now(); probes.sent == 0 || going(); next += every) {
    std::this_thread::sleep_until(next);
    const auto reply = sentInTime(send, probes.late);
    ++probes.sent;
    probes.slowest = std::max(probes.slowest, reply.took);
    // Any status other than 200, or a 200 cut short, is tallied by its outcome.
    if (reply.status == 200 && reply.whole) {
      ++probes.answered;
    } else {
      probes.tally.add(reply.outcome());
    }
  }
  return probes;
}

}  // namespace

Probes probe(const std::function<Exchange(Clock::time_point)>& get, Clock::time_point end, Clock::duration every) {
  return probeWhile(get, [end] { return Clock::now() < end; }, every);
}

Probes probeTimes(const std::function<Exchange(Clock::time_point)>& get, int count) {
  // The condition is checked after each GET: count 3 gives 3 GETs, while 0 or 1 gives one.
  return probeWhile(get, [left = count]() mutable { return --left > 0; }, 0s);
}

Probes probeUntil(const std::function<Exchange(Clock::time_point)>& get, const std::atomic<bool>& stop,
                  Clock::duration every, std::atomic<int>* begun) {
  return probeWhile(get, [&stop] { return !stop.load(); }, every, begun);
}

}  // namespace gateway_load
