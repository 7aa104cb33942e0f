// The in-process gateway of the benchmarks that talk to one (header-only: only those programs link
// the gateway library).
#ifndef BENCH_BENCH_GATEWAY_H_
#define BENCH_BENCH_GATEWAY_H_

#include <cstdio>
#include <memory>

#include "TalvexFramework/networking/environment/endpoints.h"
#include "bench_support.h"
#include "gateway/gateway.h"

namespace talvex::bench {

// Starts a gateway with the benchmarks' key on a loopback address of its own and points the
// framework at it. When it cannot start, says why under `program`'s name and gives null.
inline std::unique_ptr<gateway::Gateway> startBenchGateway(const char* program) {
  gateway::GatewayOptions options;
  options.cipherKey = kBenchCipherKey;
  auto started = gateway::startOnLoopback(options);
  if (!started) {
    std::fprintf(stderr, "%s: the gateway did not start: %s\n", program, started.error().c_str());
    return nullptr;
  }
  ServerHosts::setForTesting(ServerHosts{(*started)->bindAddress(), "gateway.invalid"});
  return std::move(*started);
}

}  // namespace talvex::bench

#endif  // BENCH_BENCH_GATEWAY_H_
