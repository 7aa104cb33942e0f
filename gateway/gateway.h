// The local gateway: a loopback HTTP server that plays the onboarding gateway for tests, benchmarks
// and the example host.
//
// Example:
//   talvex::gateway::Gateway gw({.bindAddress = "127.0.0.42"});
//   if (auto started = gw.start(); !started) { /* started.error() says why */ }
//   ... client talks to http://127.0.0.42:4800/api/v1/... and :7400/SecureOnBoarding/api/v1/...
//   auto seen = gw.requests();
//
// It serves plain JSON on the plain port below "/api/v1" and the national-ID photo there, and
// {"data": …} / {"Data": …} envelopes on the secure port below "/SecureOnBoarding/api/v1"; given a
// certificate and key, it serves the envelopes and the photo over https on a third port. Without
// a scenario it walks the start-up of every mode, ends the onboarding at once and passes every
// authentication check; a scenario replaces replies per route.
//
// Thread contract: every member may be called from any thread. Requests are served on the
// gateway's own worker threads. The destructor stops the gateway.
#ifndef GATEWAY_GATEWAY_H_
#define GATEWAY_GATEWAY_H_

#include <chrono>
#include <cstddef>
#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gateway/gateway_options.h"
#include "gateway/recorded_request.h"
#include "gateway/scenario.h"

namespace talvex::gateway {

// What the gateway is doing now, for tests that wait for a state rather than for time.
struct GatewayCounts {
  // Requests answered since the gateway was made: those whose client's status is known (its reply
  // being written, or refused for room, or its client gone), which requests() then says and with
  // which its record line is written. Counted before the reply is written.
  std::size_t answered = 0;
  // Requests whose handler is running or waiting for a worker thread, and those whose handler has
  // returned since start() (its reply made, answered or not yet).
  std::size_t handling = 0;
  std::size_t handled = 0;
  // Replies made and not yet written: waiting for room among the bytes held at once, in their
  // delay, or being written.
  std::size_t replies = 0;
  // Of those, the replies waiting for room.
  std::size_t repliesWaiting = 0;
  // Requests waiting for room among the bytes held at once (only the oldest waits: 0 or 1).
  std::size_t requestsWaiting = 0;
  // The request bytes held at once (GatewayOptions::maximumHeldRequestBytes), every kind.
  std::size_t bytesHeld = 0;
  // Record lines queued and not yet written (with --record).
  std::size_t linesQueued = 0;
  // Connections open now, and accepted on every port since start().
  std::size_t connectionsOpen = 0;
  std::size_t connectionsAccepted = 0;
};

class Gateway {
 public:
  explicit Gateway(GatewayOptions options = {});
  ~Gateway();
  Gateway(const Gateway&) = delete;
  Gateway& operator=(const Gateway&) = delete;

  // Binds the ports and starts serving. Fails when a port cannot be bound, the key text does not
  // make a 32-byte key, or the TLS certificate and key cannot be loaded or do not match. Starting
  // a started gateway does nothing.
  std::expected<void, std::string> start();
  // Stops serving and closes every connection; delayed replies are cut short. Idempotent.
  void stop();
  bool isRunning() const;

  const std::string& bindAddress() const;
  // The bound ports (the chosen ones when the options asked for 0); 0 before start().
  int plainPort() const;
  int securePort() const;
  // The bound https port; 0 before start() and when the gateway serves no TLS.
  int tlsPort() const;
  // "http://<address>:<port>" of each port, "https://<address>:<port>" of the TLS one.
  std::string plainBaseUrl() const;
  std::string secureBaseUrl() const;
  std::string tlsBaseUrl() const;

  // Replaces the scenario and restarts every reply sequence. An empty scenario is the default walk.
  void setScenario(Scenario scenario);

  // The last requests, in the order their handlers returned: at most kMaximumKeptRequests of them,
  // holding at most kMaximumKeptBytes together (the oldest are dropped first), each body longer than
  // kMaximumKeptBodyLength as its length and digest only (see recorded_request.h). A request is kept
  // once its handler has returned, with the status its reply says; once its client's is known it
  // says that (0 for a client that got no reply, 503 for a reply refused for room). The record file
  // has every request whole, its line written once its client's status is known.
  std::vector<RecordedRequest> requests() const;
  void clearRequests();
  // Requests recorded since the gateway was made, kept or not.
  std::size_t requestCount() const;
  // Connections accepted on every port since start() (a keep-alive client reuses one).
  std::size_t connectionCount() const;

  GatewayCounts counts() const;
  // Waits until `condition` holds for the counts, or `timeout` has passed: whether it held. The
  // condition is looked at whenever a count changes, from the waiting thread.
  bool waitFor(const std::function<bool(const GatewayCounts&)>& condition, std::chrono::milliseconds timeout) const;

  // The tokens handed out by token replies (without "Bearer "), oldest first: the last
  // internal::kMaximumTokens of them, which the gateway still accepts.
  std::vector<std::string> issuedTokens() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Starts a gateway on a random address 127.0.0.<2..250>, trying again on another address when the
// ports are taken (up to `attempts` times). Ports 0 in the options are kept as "any free port".
std::expected<std::unique_ptr<Gateway>, std::string> startOnLoopback(GatewayOptions options = {}, int attempts = 20);

}  // namespace talvex::gateway

#endif  // GATEWAY_GATEWAY_H_
