// The checks of heads and connections: slow heads, keep-alive clients, crowds of connections beside
// normal GETs, and large heads by thousands, in turn and pipelined.
#include "gateway_load/bodies.h"
#include "gateway_load/checks.h"
#include "gateway_load/clients.h"
#include "gateway_load/crowd.h"
#include "gateway_load/head_clients.h"
#include "gateway_load/report.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace gateway_load {

namespace {

// One connection sending a request head a byte a second.
struct SlowConnection {
  int sock = -1;
  Clock::time_point opened;
  std::size_t sent = 0;
  ReplyReader reply;
  // When the gateway ended the connection, from its opening.
  std::optional<Clock::duration> closed;
};

// One client of keepAliveClients(): a small request on its keep-alive connection, the next once the
// last is answered and its time has come; a connection the gateway closed is opened again for the
// next request, and a request whose connection closed before any of its reply is sent once more on
// a new one (as an HTTP client does with a connection it reuses).
struct KeptClient {
  int sock = -1;
  ReplyReader reply;
  std::optional<Clock::time_point> sentAt;  // of the request waiting for its reply
  bool resent = false;
  Clock::time_point nextSend = Clock::time_point::max();
  int sent = 0, answered = 0, reopened = 0, resends = 0;
  Clock::duration slowest{};
  std::optional<Clock::duration> firstAnswer;
  Tally failures;

  void closeConnection() {
    if (sock >= 0) close(sock);
    sock = -1;
  }
};

// Shapes of connections that each hold a place in the gateway while sending little or nothing.
struct CrowdShape {
  const char* what;
  int size;
  std::string opening;
  Clock::duration watch;  // how long GETs are sent beside them
  Clock::duration every;
};

// A crowd of `shape` on `crowdAt`, opened again each time the gateway ends one, and beside it
// normal GETs (`gets`, on new connections): each answered 200 (within 1 s with --strict).
Verdict crowdBeside(Gateway& gateway, Clock::time_point deadline, const Endpoint& crowdAt, const CrowdShape& shape,
                    const std::vector<std::pair<std::string, std::function<Exchange(Clock::time_point)>>>& gets) {
  constexpr auto kBound = 1s;
  constexpr auto kOpenTime = 15s;
  Verdict verdict;
  std::vector<Probes> probes(gets.size());
  Crowd crowd(crowdAt, shape.size, shape.opening);
  // The GETs begin once the crowd is open (it needs not be: a gateway that takes only some of it
  // still answers them, or not).
  crowd.waitAllOpen(std::min(deadline, Clock::now() + kOpenTime));
  const auto end = std::min(deadline, Clock::now() + shape.watch);
  {
    std::vector<std::jthread> probing;
    for (std::size_t i = 0; i < gets.size(); ++i) {
      probing.emplace_back([&, i] { probes[i] = probe(gets[i].second, end, shape.every); });
    }
  }
  crowd.stop();
  verdict << std::string(shape.what) + ": " + crowd.figures();
  for (std::size_t i = 0; i < gets.size(); ++i) {
    verdict << "; beside them ";
    probes[i].report(verdict, gets[i].first, kBound);
  }
  reportPeak(verdict, gateway, std::nullopt);
  return verdict;
}

// `wanted` connections, or as many as this program's limit of open files leaves room for beside
// what the other lanes' checks and this program hold.
int connectionsThatFit(int wanted) {
  constexpr rlim_t kOthers = 1500;
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  if (files.rlim_cur == RLIM_INFINITY || files.rlim_cur >= static_cast<rlim_t>(wanted) + kOthers) return wanted;
  return files.rlim_cur > kOthers ? static_cast<int>(files.rlim_cur - kOthers) : 0;
}

// "(only 4000, not 18000: …) ", when fewer than `wanted` connections fit.
std::string fewerThan(int wanted, int fit) {
  if (fit >= wanted) return "";
  return printed("(only %d, not %d: this program's limit of open files leaves no room for more) ", fit, wanted);
}

}  // namespace

// Sixteen connections sending their heads a byte a second take no server from a normal request,
// which is answered (within 15 s with --strict); each slow connection gets 408 and is closed (within
// 15 s with --strict).
Verdict slowHeads(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kSlow = 16;
  constexpr auto kBound = 15s;
  // The slow heads go on until the gateway ended each, at most this long: longer than a gateway may
  // wait for a head.
  const auto kWatch = patience();
  Verdict verdict;
  const Endpoint to = gateway.plain();
  // The token first: its request would otherwise wait behind the slow ones too.
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  std::string failure;
  const std::string slowHead =
      "GET /api/v1/Applicant/GetApplicantId HTTP/1.1\r\nHost: x\r\nX-Slow: " + std::string(1024, 'a') + "\r\n\r\n";
  std::vector<SlowConnection> slow(kSlow);
  for (auto& connection : slow) {
    connection.sock = connectTo(to, deadline, failure);
    connection.opened = Clock::now();
    if (connection.sock < 0) {
      verdict.fail();
      verdict << "a slow connection could not be opened: " + failure + "; ";
    }
  }
  const auto end = std::min(deadline, Clock::now() + kWatch);
  // Sends a byte on each open connection every second and reads what comes back, until each is
  // closed or the watch ends.
  std::jthread slowSender([&] {
    auto nextByte = Clock::now();
    std::vector<char> in(16 * 1024);
    for (;;) {
      const auto now = Clock::now();
      if (now >= end) break;
      std::vector<pollfd> entries;
      std::vector<SlowConnection*> open;
      for (auto& connection : slow) {
        if (connection.sock < 0 || connection.closed) continue;
        if (now >= nextByte && !connection.reply.began() && connection.sent < slowHead.size()) {
          if (send(connection.sock, slowHead.data() + connection.sent, 1, MSG_NOSIGNAL) == 1) ++connection.sent;
        }
        entries.push_back({.fd = connection.sock, .events = POLLIN, .revents = 0});
        open.push_back(&connection);
      }
      if (open.empty()) break;
      if (now >= nextByte) nextByte = now + 1s;
      const int ready = poll(entries.data(), entries.size(), millisecondsUntil(std::min(end, nextByte)));
      if (ready < 0 && errno != EINTR) break;
      for (std::size_t i = 0; ready > 0 && i < entries.size(); ++i) {
        if (entries[i].revents == 0) continue;
        SlowConnection& connection = *open[i];
        const ssize_t got = recv(connection.sock, in.data(), in.size(), 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got > 0) {
          connection.reply.take(in.data(), static_cast<std::size_t>(got));
          continue;
        }
        connection.closed = Clock::now() - connection.opened;
      }
    }
  });

  Body none;
  const auto normal =
      exchange(to, requestHead("GET", kApplicantRoute, to, *token, "", std::nullopt), std::move(none), end);
  slowSender.join();
  for (auto& connection : slow) {
    if (connection.sock >= 0) close(connection.sock);
  }

  const bool normalOk = normal.status == 200 && normal.whole;
  if (!normalOk) verdict.fail();
  if (normal.status != 0) {
    verdict << printed("normal request after %d slow heads: %s in ", kSlow, normal.outcome().c_str()) +
                   verdict.time(normal.took, kBound);
  } else {
    verdict << printed("normal request after %d slow heads: %s within %.0f s", kSlow, normal.outcome().c_str(),
                       seconds(kWatch));
  }
  int refused = 0;
  Clock::duration lastClose{};
  Tally tally;
  for (const auto& connection : slow) {
    if (connection.sock < 0) continue;
    const int status = connection.reply.began() ? connection.reply.status() : 0;
    tally.add(status != 0 ? std::to_string(status) : connection.closed ? "closed without a reply" : "no reply");
    if (connection.closed) lastClose = std::max(lastClose, *connection.closed);
    if (status == 408 && connection.closed) ++refused;
  }
  if (refused != kSlow) verdict.fail();
  verdict << printed("; slow heads: %d of %d answered 408 and closed (replies %s", refused, kSlow,
                     tally.text().c_str());
  verdict << (lastClose > Clock::duration::zero() ? "; last closed after " + verdict.time(lastClose, kBound) + ")"
                                                  : std::string(")"));
  reportPeak(verdict, gateway, std::nullopt);
  return verdict;
}

// Sixteen keep-alive connections each sending a small request every 2 s, then a seventeenth
// client's request: that one answered (200), and every request of the sixteen answered (200),
// before and after it; each within 10 s with --strict.
Verdict keepAliveClients(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kKept = 16;
  constexpr auto kInterval = 2s;
  constexpr auto kBound = 10s;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  const std::string request = requestHead("GET", kApplicantRoute, to, *token, "", std::nullopt);

  std::vector<KeptClient> clients(kKept + 1);
  KeptClient& late = clients.back();
  const auto kept = [&] { return std::span(clients).first(kKept); };
  const auto begin = Clock::now();
  // Spread over the interval: the gateway's listening socket queues only a few connections at once.
  for (int i = 0; i < kKept; ++i) clients[i].nextSend = begin + Clock::duration(kInterval) * i / kKept;
  // The late client comes once each of the sixteen was answered, or after 3 s, and is waited for
  // until patience() and a round past its request. The sixteen send until a round after its answer
  // (or that time), and their last replies are waited for up to patience() more.
  const auto lateBy = begin + 3s;
  std::optional<Clock::time_point> lateSentAt;
  auto stopSending = deadline;
  std::optional<Clock::time_point> end;

  auto sendOn = [&](KeptClient& client, Clock::time_point now) {
    std::string failure;
    if (client.sock < 0) {
      client.sock = connectTo(to, std::min(deadline, now + patience()), failure);
      if (client.sock < 0) {
        client.failures.add(failure);
        return false;
      }
      if (client.sent > 1 || client.resent) ++client.reopened;
    }
    if (!sendAll(client.sock, request, std::min(deadline, now + patience()))) {
      client.failures.add("the request could not be sent");
      client.closeConnection();
      return false;
    }
    client.reply = ReplyReader();
    return true;
  };
  auto send = [&](KeptClient& client, Clock::time_point now) {
    ++client.sent;
    client.nextSend = now + kInterval;
    if (sendOn(client, now)) client.sentAt = now;
  };

  std::vector<char> in(16 * 1024);
  for (;;) {
    auto now = Clock::now();
    if (!lateSentAt &&
        (now >= lateBy || std::ranges::all_of(kept(), [](const KeptClient& c) { return c.answered > 0; }))) {
      lateSentAt = now;
      send(late, now);
      late.nextSend = Clock::time_point::max();
      stopSending = std::min(deadline, now + patience() + kInterval);
    }
    for (KeptClient& client : kept()) {
      if (!client.sentAt && now >= client.nextSend && now < stopSending) send(client, now);
    }
    if (now >= stopSending) {
      if (!end) end = std::min(deadline, now + patience());
      const bool waiting = std::ranges::any_of(kept(), [](const KeptClient& c) { return c.sentAt.has_value(); });
      if (!waiting || now >= *end) break;
    }

    std::vector<pollfd> entries;
    std::vector<KeptClient*> open;
    auto wake = end.value_or(stopSending);
    if (!lateSentAt) wake = std::min(wake, lateBy);
    for (KeptClient& client : clients) {
      if (!client.sentAt && client.nextSend < stopSending) wake = std::min(wake, client.nextSend);
      if (client.sock < 0) continue;
      entries.push_back({.fd = client.sock, .events = POLLIN, .revents = 0});
      open.push_back(&client);
    }
    const int ready = poll(entries.data(), entries.size(), millisecondsUntil(wake));
    if (ready < 0 && errno != EINTR) break;
    now = Clock::now();
    for (std::size_t i = 0; ready > 0 && i < entries.size(); ++i) {
      if (entries[i].revents == 0) continue;
      KeptClient& client = *open[i];
      const ssize_t got = recv(client.sock, in.data(), in.size(), 0);
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (got <= 0) {
        client.closeConnection();
        if (!client.sentAt) continue;  // closed while idle: opened again for the next request
        if (!client.reply.began() && !client.resent) {
          client.resent = true;
          ++client.resends;
          if (!sendOn(client, now)) client.sentAt.reset();
          continue;
        }
        client.failures.add(client.reply.began() ? "a reply cut short" : "closed without a reply");
        client.sentAt.reset();
        continue;
      }
      if (!client.sentAt || !client.reply.take(in.data(), static_cast<std::size_t>(got))) {
        client.failures.add(client.sentAt ? "a reply that is no HTTP" : "bytes with no request waiting");
        client.sentAt.reset();
        client.closeConnection();
        continue;
      }
      if (!client.reply.whole()) continue;
      const auto took = now - *client.sentAt;
      client.sentAt.reset();
      client.resent = false;
      client.slowest = std::max(client.slowest, took);
      if (client.reply.status() == 200) {
        ++client.answered;
        if (!client.firstAnswer) client.firstAnswer = took;
      } else {
        client.failures.add(std::to_string(client.reply.status()));
      }
      if (auto connection = client.reply.field("Connection"); connection && *connection == "close") {
        client.closeConnection();
      }
      if (&client == &late) stopSending = std::min(stopSending, now + kInterval + 500ms);
    }
  }

  int sent = 0, answered = 0, reopened = 0, resends = 0;
  Clock::duration slowest{};
  Tally failures;
  for (KeptClient& client : clients) {
    if (client.sentAt) client.failures.add(printed("no reply within %.0f s", seconds(Clock::now() - *client.sentAt)));
    client.closeConnection();
    if (&client == &late) continue;
    sent += client.sent;
    answered += client.answered;
    reopened += client.reopened;
    resends += client.resends;
    slowest = std::max(slowest, client.slowest);
    failures.merge(client.failures);
  }
  if (late.answered != 1 || answered != sent) verdict.fail();
  if (!lateSentAt) {
    verdict << "the 17th request was never sent";
  } else if (late.firstAnswer) {
    verdict << "17th client: 200 in " + verdict.time(*late.firstAnswer, kBound);
  } else {
    verdict << "17th client: " + late.failures.text();
  }
  verdict << printed("; the 16 keep-alive clients: %d of %d requests answered 200 (slowest ", answered, sent) +
                 verdict.time(slowest, kBound) +
                 printed("; connections opened again %d, requests sent again %d)", reopened, resends);
  if (!failures.empty()) verdict << "; their other outcomes: " + failures.text();
  reportPeak(verdict, gateway, std::nullopt);
  return verdict;
}

// 320 connections each sending the first 10 bytes of a head and then nothing, each opened again
// after its 408, beside GETs for 10 s.
Verdict slowHeadsCrowd(Gateway& gateway, Clock::time_point deadline) {
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  return crowdBeside(gateway, deadline, to,
                     {"connections sending 10 bytes of a head and waiting", 320, "GET /api/v", 10s, 1s},
                     {{"GETs", plainGet(to, *token)}});
}

// 320 connections to the https port that send nothing (no TLS handshake), beside GETs over TLS
// and on the plain port.
Verdict silentTlsCrowd(Gateway& gateway, Clock::time_point deadline) {
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto tls = gateway.tls();
  if (!tls) {
    verdict.fail();
    verdict << "the gateway serves no https port";
    return verdict;
  }
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  const std::string secureGet =
      requestHeadFor("GET", std::string(kSecureBase) + std::string(kApplicantRoute), *tls, *token, "", std::nullopt);
  return crowdBeside(gateway, deadline, *tls, {"https connections sending nothing", 320, "", 6s, 1s},
                     {{"GETs over TLS", [&](Clock::time_point by) { return tlsExchange(*tls, secureGet, by); }},
                      {"GETs on the plain port", plainGet(to, *token)}});
}

// 320 heads declaring a body of 100 bytes, none of it sent, beside GETs.
Verdict unsentBodiesCrowd(Gateway& gateway, Clock::time_point deadline) {
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  return crowdBeside(gateway, deadline, to,
                     {"heads declaring 100 bytes of body, none sent", 320,
                      requestHead("POST", kPayloadLogRoute, to, "", "Content-Type: application/json\r\n", 100), 6s, 1s},
                     {{"GETs", plainGet(to, *token)}});
}

// 18,000 connections that send nothing, beside GETs.
Verdict idleConnections(Gateway& gateway, Clock::time_point deadline) {
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  const int size = connectionsThatFit(18000);
  Verdict result =
      crowdBeside(gateway, deadline, to, {"idle connections", size, "", 3s, 500ms}, {{"GETs", plainGet(to, *token)}});
  result.figures = fewerThan(18000, size) + result.figures;
  return result;
}

// 10,000 keep-alive clients each sending a head of 56 to 63 KiB every 3 s for 12 s, then waiting
// for their last replies and closing: the peak under 600 MB, the resident memory under 80 MB after;
// each client served (200) and each head answered, 200 or 503 with Retry-After (the last within 3 s
// of the sending's end with --strict).
Verdict keepAliveHeads(Gateway& gateway, Clock::time_point deadline) {
  const int clientCount = connectionsThatFit(10000);
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  HeadClients clients(to, largeHeads(to, *token), clientCount, 3s, false);
  const auto figures = clients.run(std::min(deadline, Clock::now() + 12s), patience());
  if (figures.clientsServed != clientCount || !figures.others.empty() || figures.unanswered > 0) verdict.fail();
  verdict.late(figures.late);
  verdict << fewerThan(10000, clientCount) + "in turn, a head every 3 s: " + headFigures(figures);
  verdict << printed("; %d of %d clients served, %d heads unanswered at the close; slowest reply ",
                     figures.clientsServed, clientCount, figures.unanswered) +
                 printed("%.2f s", seconds(figures.slowest)) + ", the last " + verdict.time(figures.lastAfterEnd, 3s) +
                 " after the sending ended";
  // The connections' own (their buffers, some 60 MB for 10,000), and the bytes held at once (383 MB),
  // which heads waiting for a worker fill when the handlers are slow (under TALVEX_GATEWAY_SHAKE).
  reportPeak(verdict, gateway, 600 * kMB);
  // What stays, however the trims fall: the 10 MB the gateway starts with; each thread's arena, up to
  // 2 MB for each of its nine threads; up to 8 MiB the allocator keeps free at the top of the loop's
  // arena, where the buffers came from (no trim reaches a thread's arena); and a record of some 250
  // bytes that Asio's reactor keeps for each connection that was open at once, for the connections
  // to come. Those records were made among the connections' buffers, so each may keep a 4 KiB page
  // resident after the buffers went: up to 41 MB for 10,000 connections. In all up to 78 MB; measured
  // a minute after the close, 50 to 65 MB.
  reportResidentAfter(verdict, gateway, 80 * kMB);
  return verdict;
}

// 10,000 keep-alive clients each pipelining a head of 56 to 63 KiB every 3 s for 12 s, answered or
// not, then closing with what is unanswered: after they closed, GETs answered 200 (within 1 s with
// --strict).
Verdict pipelinedHeads(Gateway& gateway, Clock::time_point deadline) {
  const int clientCount = connectionsThatFit(10000);
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  HeadClients clients(to, largeHeads(to, *token), clientCount, 3s, true);
  const auto figures = clients.run(std::min(deadline, Clock::now() + 12s), 0s);
  const auto probes = probe(plainGet(to, *token), std::min(deadline, Clock::now() + 3s), 1s);
  verdict << fewerThan(10000, clientCount) + "pipelined, a head every 3 s: " + headFigures(figures) +
                 printed(", %d unanswered at the close; after they closed ", figures.unanswered);
  probes.report(verdict, "GETs", 1s);
  reportPeak(verdict, gateway, std::nullopt);
  return verdict;
}

}  // namespace gateway_load
