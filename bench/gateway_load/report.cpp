#include "gateway_load/report.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace gateway_load {

// A new onboarding session's token for a check, or none with the check failed and saying why.
std::optional<std::string> checkToken(const Endpoint& to, Clock::time_point deadline, Verdict& verdict) {
  std::string failure;
  auto token = sessionToken(to, deadline, failure);
  if (!token) {
    verdict.fail();
    verdict << failure;
  }
  return token;
}

// The token of a new onboarding session for the next of a check's sessions, or none with the check
// failed and why tallied (its time having run out, or the token route's failure).
std::optional<std::string> nextSessionToken(const Endpoint& to, Clock::time_point deadline, Tally& tally,
                                            Verdict& verdict) {
  std::string failure = "not sent, the check's time having run out";
  auto token = Clock::now() < deadline ? sessionToken(to, deadline, failure) : std::nullopt;
  if (!token) {
    tally.add(failure);
    verdict.fail();
  }
  return token;
}

// Appends "; peak N MB" and holds it to `bound` when there is one.
void reportPeak(Verdict& verdict, const Gateway& gateway, std::optional<std::uint64_t> bound) {
  const std::uint64_t peak = gateway.peak();
  verdict << "; peak " + mb(peak);
  if (!bound) return;
  verdict << (peak < *bound ? " (under " : " (NOT under ") + mb(*bound) + ")";
  if (peak >= *bound) verdict.fail();
}

// Waits up to 10 s for the resident memory to come under `bound`, and reports the figure reached.
void reportResidentAfter(Verdict& verdict, const Gateway& gateway, std::uint64_t bound) {
  const auto [figure, took] = gateway.residentUnder(bound, patience());
  if (figure == 0) {
    verdict << "; the gateway had ended";
    verdict.fail();
    return;
  }
  verdict << "; resident " + mb(figure);
  if (figure >= bound) {
    verdict << printed(" (NOT under %s within %.0f s)", mb(bound).c_str(), seconds(patience()));
    verdict.fail();
    return;
  }
  verdict << " after " + verdict.time(took, 10s);
}

bool awaitRecord(Verdict& verdict, Gateway& gateway, std::uint64_t requests) {
  const auto lines = [&] {
    std::ifstream in(*gateway.recordFile(), std::ios::binary);
    return static_cast<std::uint64_t>(
        std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
  };
  const auto until = Clock::now() + patience();
  std::uint64_t written = lines();
  for (; written < requests && Clock::now() < until; written = lines()) std::this_thread::sleep_for(20ms);
  if (written >= requests) return true;
  verdict.fail();
  verdict << printed("the record had %llu lines of %llu after %.0f s; ", static_cast<unsigned long long>(written),
                     static_cast<unsigned long long>(requests), seconds(patience()));
  return false;
}

// "405 in 0.1 s, closed": a reply, how long it took, and whether the gateway closed the connection
// after it.
std::string outcomeAndClose(const Exchange& reply) {
  if (reply.status == 0) return reply.outcome();
  return reply.outcome() + (reply.status == 503 && !reply.retryAfter ? " without Retry-After" : "") +
         printed(" in %.1f s, ", seconds(reply.took)) + (reply.closed ? "closed" : "left open");
}

std::string statusList(const std::vector<int>& statuses) {
  std::string out;
  for (const int status : statuses) {
    out += (out.empty() ? "" : " or ") + std::to_string(status) + (status == 503 ? " with Retry-After" : "");
  }
  return out;
}

void awaitSteadyMemory(const Gateway& gateway, Clock::duration most) {
  const auto end = Clock::now() + most;
  std::uint64_t last = 0;
  auto since = Clock::now();
  while (Clock::now() < end) {
    const auto resident = gateway.resident();
    if (!resident) return;
    const std::uint64_t change = *resident > last ? *resident - last : last - *resident;
    if (change > kMB) {
      last = *resident;
      since = Clock::now();
    } else if (Clock::now() - since >= 2s) {
      return;
    }
    std::this_thread::sleep_for(100ms);
  }
}

}  // namespace gateway_load
