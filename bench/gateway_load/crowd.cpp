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
  if (received.starts_with("HTTP/1.") && received.size() >= 12) return std::string(received.substr(9, 3));
  if (!received.empty()) return "bytes that are no HTTP";
  return reset ? "reset without a reply" : "closed without a reply";
}

Probes probe(const std::function<Exchange(Clock::time_point)>& get, Clock::time_point end, Clock::duration every) {
  Probes probes;
  for (auto next = Clock::now(); probes.sent == 0 || Clock::now() < end; next += every) {
    std::this_thread::sleep_until(next);
    const auto reply = get(Clock::now() + kPatience);
    ++probes.sent;
    probes.slowest = std::max(probes.slowest, reply.took);
    if (reply.status == 200 && reply.whole) {
      ++probes.answered;
    } else {
      probes.tally.add(reply.outcome());
    }
  }
  return probes;
}

}  // namespace gateway_load
