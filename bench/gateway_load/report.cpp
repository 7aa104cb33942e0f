#include "gateway_load/report.h"

#include <chrono>
#include <cstdint>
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

// Waits up to patience() for the resident memory to come under `bound`, and reports the figure reached
// and when (held to 10 s with --strict).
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

CountsWait awaitState(Verdict& verdict, Gateway& gateway, const std::string& what,
                      const std::function<bool(const Counts&)>& state) {
  CountsWait wait = gateway.waitFor(state, Clock::now() + patience());
  if (wait.reached) return wait;
  verdict.fail();
  if (!wait.last) {
    verdict << wait.failure + "; ";
  } else {
    verdict << printed("the gateway had NOT %s after %.0f s (", what.c_str(), seconds(wait.took)) + wait.last->text() +
                   "); ";
  }
  return wait;
}

bool awaitRecord(Verdict& verdict, Gateway& gateway, std::uint64_t requests) {
  return awaitState(verdict, gateway,
                    printed("written the record lines of %llu requests", static_cast<unsigned long long>(requests)),
                    [requests](const Counts& counts) { return counts.answered >= requests && counts.linesQueued == 0; })
      .reached;
}

bool awaitIdle(Verdict& verdict, Gateway& gateway) {
  return awaitState(verdict, gateway, "come to rest",
                    [](const Counts& counts) {
                      return counts.handling == 0 && counts.replies == 0 && counts.bytesHeld == 0 &&
                             counts.linesQueued == 0 && counts.requestsWaiting == 0;
                    })
      .reached;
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

}  // namespace gateway_load
