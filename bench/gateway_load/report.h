// What a check found: its verdict and figures, tallies of outcomes, and the gateway's memory held
// to a check's bounds.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gateway_load/clients.h"
#include "gateway_load/common.h"
#include "gateway_load/process.h"

namespace gateway_load {

// "200 x5, 503 x3": the outcomes of several requests, each with its count.
class Tally {
 public:
  void add(const std::string& outcome) { ++counts_[outcome]; }
  void merge(const Tally& other) {
    for (const auto& [outcome, count] : other.counts_) counts_[outcome] += count;
  }
  bool empty() const { return counts_.empty(); }
  std::string text() const {
    std::string out;
    for (const auto& [outcome, count] : counts_) {
      out += (out.empty() ? "" : ", ") + outcome + " x" + std::to_string(count);
    }
    return out.empty() ? "none" : out;
  }

 private:
  std::map<std::string, int> counts_;
};

struct Verdict {
  bool passed = true;
  // Times past their bounds: each fails the check with --strict, and is counted without it.
  int timesOver = 0;
  std::string figures;

  void fail() { passed = false; }
  Verdict& operator<<(const std::string& text) {
    figures += text;
    return *this;
  }
  // "0.19 s", or "2.09 s (over 1.0 s)": a time measured beside the check's figures, held to its
  // bound only with --strict.
  std::string time(Clock::duration took, Clock::duration bound) {
    if (took <= bound) return printed("%.2f s", seconds(took));
    ++timesOver;
    if (strictTimes) fail();
    return printed("%.2f s (over %.1f s)", seconds(took), seconds(bound));
  }
  // Requests that met the gateway's time limits because this program was too slow for them (a head
  // not sent whole in time): a time, held to none only with --strict.
  void late(int count) {
    if (count == 0) return;
    ++timesOver;
    if (strictTimes) fail();
  }
  // Requests sent again by sentInTime (`count` of them): a time, as late() says; the text for the
  // check's figures, "" or "; 1 sent again, ...".
  std::string sentAgain(int count) {
    if (count == 0) return {};
    late(count);
    return printed("; %d sent again, the gateway having waited its %.0f s for this program", count,
                   seconds(kGatewayTime));
  }
};

// A new onboarding session's token for a check, or none with the check failed and saying why.
std::optional<std::string> checkToken(const Endpoint& to, Clock::time_point deadline, Verdict& verdict);

// The token of a new onboarding session for the next of a check's sessions, or none with the check
// failed and why tallied (its time having run out, or the token route's failure).
std::optional<std::string> nextSessionToken(const Endpoint& to, Clock::time_point deadline, Tally& tally,
                                            Verdict& verdict);

// Appends "; peak N MB" and holds it to `bound` when there is one.
void reportPeak(Verdict& verdict, const Gateway& gateway, std::optional<std::uint64_t> bound);

// Waits up to patience() for the resident memory to come under `bound`, and reports the figure
// reached and when (held to 10 s with --strict).
void reportResidentAfter(Verdict& verdict, const Gateway& gateway, std::uint64_t bound);

// Waits up to patience() for the gateway's counts to reach a state (`what` says it, as in "the
// gateway had <what>"): the wait; when the state was not reached, the check fails saying so and
// with the last counts.
CountsWait awaitState(Verdict& verdict, Gateway& gateway, const std::string& what,
                      const std::function<bool(const Counts&)>& state);

// Waits until the gateway has answered at least `requests` requests and written each one's record
// line: whether it did (else the check fails, saying so).
bool awaitRecord(Verdict& verdict, Gateway& gateway, std::uint64_t requests);

// Waits until the gateway is idle: no handler running, no reply or record line to write, no byte
// held, nothing waiting. Whether it was (else the check fails, saying so).
bool awaitIdle(Verdict& verdict, Gateway& gateway);

// "405 in 0.1 s, closed": a reply, how long it took, and whether the gateway closed the connection
// after it.
std::string outcomeAndClose(const Exchange& reply);

std::string statusList(const std::vector<int>& statuses);

}  // namespace gateway_load
