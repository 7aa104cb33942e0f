// The checks of bodies in a Content-Encoding: bodies that inflate past the request limit posted back
// to back beside normal GETs, and brotli streams paused with their decoders' windows full.
#include "gateway_load/bodies.h"
#include "gateway_load/checks.h"
#include "gateway_load/clients.h"
#include "gateway_load/crowd.h"
#include "gateway_load/report.h"

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gateway_load {

// Four clients posting, back to back, bodies that inflate past the request limit (gzip of 140 MiB in
// some 140 KB, and brotli of as much in a few KB, two clients each), on the plain port and then over
// TLS; beside them a GET on a new connection every 500 ms for 8 s: each GET answered 200 (the
// slowest within 1 s with --strict), no compressed body served.
Verdict compressedPosters(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kPosters = 4;
  constexpr auto kWatch = 8s;
  constexpr auto kBound = 1s;
  Verdict verdict;
  const Endpoint plain = gateway.plain();
  const auto tls = gateway.tls();
  if (!tls) {
    verdict.fail();
    verdict << "the gateway serves no https port";
    return verdict;
  }
  const auto token = checkToken(plain, deadline, verdict);
  if (!token) return verdict;
  static const std::string gzipBomb = bytesOf(gzipText(R"({"message":")", 140));
  static const std::string brotliBomb = brotliText(R"({"message":")", 140).text;
  verdict << printed("gzip of 140 MiB in %zu bytes, brotli in %zu bytes", gzipBomb.size(), brotliBomb.size());
  for (const bool overTls : {false, true}) {
    const Endpoint to = overTls ? *tls : plain;
    const std::string base(overTls ? kSecureBase : kBase);
    std::atomic<bool> stop{false};
    std::mutex mutex;
    Tally refusals;
    int posted = 0;
    Probes probes;
    {
      std::vector<std::jthread> posters;
      for (int i = 0; i < kPosters; ++i) {
        posters.emplace_back([&, brotli = i % 2 == 1] {
          const std::string& bomb = brotli ? brotliBomb : gzipBomb;
          const std::string head = requestHeadFor(
              "POST", base + std::string(kPayloadLogRoute), to, "",
              std::string("Content-Type: application/json\r\nContent-Encoding: ") + (brotli ? "br" : "gzip") + "\r\n",
              bomb.size());
          while (!stop && Clock::now() < deadline) {
            const auto until = std::min(deadline, Clock::now() + patience());
            const auto reply =
                overTls ? tlsExchange(to, head + bomb, until) : exchange(to, head, std::move(Body().add(bomb)), until);
            std::lock_guard lock(mutex);
            ++posted;
            refusals.add(reply.outcome() + (reply.status == 503 && reply.retryAfter ? " with Retry-After" : ""));
            if (reply.status == 200 || reply.status == 500) verdict.fail();
          }
        });
      }
      const std::string secureGet =
          requestHeadFor("GET", base + std::string(kApplicantRoute), to, *token, "", std::nullopt);
      const auto get = overTls ? std::function<Exchange(Clock::time_point)>(
                                     [&](Clock::time_point by) { return tlsExchange(to, secureGet, by); })
                               : plainGet(plain, *token);
      probes = probe(get, std::min(deadline, Clock::now() + kWatch), 500ms);
      stop = true;
    }
    verdict << printed("; %s: %d compressed bodies posted (%s); beside them ", overTls ? "over TLS" : "plain", posted,
                       refusals.text().c_str());
    probes.report(verdict, "GETs", kBound);
  }
  reportPeak(verdict, gateway, std::nullopt);
  return verdict;
}

// Thirty clients each posting a brotli body (a window of 16 MiB; 64 MiB once decoded) that stop
// once what they sent decodes to 16 MiB, and wait: the peak under 700 MB until the gateway has ended
// each of them.
Verdict pausedBrotli(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kStreams = 30;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  static const BrotliText stream = brotliText(R"({"message":")", 64, 16);
  const std::string head =
      requestHead("POST", kPayloadLogRoute, to, "", "Content-Type: application/json\r\nContent-Encoding: br\r\n",
                  stream.text.size());
  const std::string_view start = std::string_view(stream.text).substr(0, stream.flushedLength);
  std::vector<int> socks;
  Tally failures;
  for (int i = 0; i < kStreams; ++i) {
    std::string failure;
    const int sock = connectTo(to, std::min(deadline, Clock::now() + patience()), failure);
    if (sock < 0) {
      failures.add(failure);
      continue;
    }
    socks.push_back(sock);
    if (!sendAll(sock, head, deadline) || !sendAll(sock, start, deadline)) failures.add("not sent whole");
  }
  // The gateway ends each: refused once its bytes do not fit, or 408 once it waited its time for
  // the rest. The peak is then whatever it came to while it held them.
  Tally met;
  bool allEnded = true;
  const auto until = std::min(deadline, Clock::now() + patience());
  for (const int sock : socks) {
    std::string ending;
    const int status = statusBegun(sock, until, &ending);
    met.add(status != 0 ? std::to_string(status) : ending);
    allEnded = allEnded && (status != 0 || ending != "no reply in time");
    close(sock);
  }
  if (static_cast<int>(socks.size()) != kStreams || !failures.empty() || !allEnded) verdict.fail();
  verdict << printed("%d brotli streams paused after %zu of %zu bytes (16 MiB decoded each): %s",
                     static_cast<int>(socks.size()), stream.flushedLength, stream.text.size(), met.text().c_str());
  if (!failures.empty()) verdict << "; " + failures.text();
  reportPeak(verdict, gateway, 700 * kMB);
  return verdict;
}

// 8,000 connections each posting a brotli body cut where the decoder has taken all it was sent and
// made nothing yet (its state allocated, no byte decoded), and then waiting: the peak under 550 MB
// until the gateway has ended every one of them.
Verdict cutBrotliCrowd(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kConnections = 8000;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  static const std::string stream = brotliOfLeaningText(R"({"message":")", kMiB);
  static const BrotliCut cut = brotliCutBeforeOutput(stream);
  const std::string head = requestHead("POST", kPayloadLogRoute, to, "",
                                       "Content-Type: application/json\r\nContent-Encoding: br\r\n", stream.size());
  Crowd crowd(to, kConnections, head + stream.substr(0, cut.length), false);
  const bool ended = crowd.waitAllEnded(std::min(deadline, Clock::now() + patience()));
  crowd.stop();
  if (!ended) verdict.fail();
  verdict << printed(
                 "%d brotli bodies cut after %zu of %zu bytes, where the decoder holds %zu KiB and has made "
                 "nothing: ",
                 kConnections, cut.length, stream.size(), cut.decoderBytes / 1024) +
                 crowd.figures() + (ended ? "" : printed(", NOT each ended within %.0f s", seconds(patience())));
  reportPeak(verdict, gateway, 550 * kMB);
  return verdict;
}

}  // namespace gateway_load
