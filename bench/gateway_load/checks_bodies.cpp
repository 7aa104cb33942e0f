// The checks of large bodies: bodies at once and one after another, envelopes, refusals of bodies
// unread, and the bytes held at once shared between bodies.
#include "gateway_load/bodies.h"
#include "gateway_load/checks.h"
#include "gateway_load/clients.h"
#include "gateway_load/crowd.h"
#include "gateway_load/report.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <latch>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace gateway_load {

namespace {

// What came of a check's bodies sent one after another: their replies, and how long they took.
struct SentInTurn {
  Tally tally;
  Clock::duration took{};
  Clock::duration slowest{};
  int late = 0;  // sent again: this program sent the body too slowly for the gateway (408), a time
};

// `count` JSON bodies, each an object of one member `member` of `length` bytes, posted to `route` one
// after another, each on a new connection (with `token` when it is not empty): each must be answered
// `expected`, else the check fails. A body that this program sent too slowly for the gateway (408
// after its time) is sent again, up to three times, counted in `late` for the caller's figures.
SentInTurn postOneAfterAnother(const Endpoint& to, std::string_view route, const std::string& token,
                               std::string_view member, std::uint64_t length, int count, int expected,
                               Clock::time_point deadline, Verdict& verdict) {
  SentInTurn sent;
  const auto begin = Clock::now();
  for (int i = 0; i < count; ++i) {
    if (Clock::now() >= deadline) {
      sent.tally.add("not sent, the check's time having run out");
      verdict.fail();
      continue;
    }
    const auto head = requestHead("POST", route, to, token, "Content-Type: application/json\r\n",
                                  jsonWithLongMember("{", member, length).length());
    const auto reply =
        sentInTime([&] { return exchange(to, head, jsonWithLongMember("{", member, length), deadline); }, sent.late);
    sent.slowest = std::max(sent.slowest, reply.took);
    sent.tally.add(reply.outcome());
    if (reply.status != expected || !reply.whole) verdict.fail();
  }
  sent.took = Clock::now() - begin;
  return sent;
}

// A client that sends request heads declaring a body and nothing more: when the gateway ends the
// connection, it opens another.
struct HeadOnlyClient {
  std::uint64_t declared;
  int heads = 0;
  Tally replies;
};

void sendHeadsOnly(const Endpoint& to, HeadOnlyClient& client, const std::atomic<bool>& stop, Clock::time_point end,
                   std::latch& firstSent) {
  bool counted = false;
  const auto arrive = [&] {
    if (!std::exchange(counted, true)) firstSent.count_down();
  };
  const std::string head =
      requestHead("POST", kPayloadLogRoute, to, "", "Content-Type: application/json\r\n", client.declared);
  std::vector<char> in(16 * 1024);
  while (!stop && Clock::now() < end) {
    std::string failure;
    const int sock = connectTo(to, end, failure);
    if (sock < 0) {
      client.replies.add(failure);
      break;
    }
    if (!sendAll(sock, head, end)) {
      client.replies.add("the head could not be sent");
      close(sock);
      break;
    }
    ++client.heads;
    arrive();
    ReplyReader reply;
    bool ended = false;
    while (!stop && !ended) {
      pollfd entry{.fd = sock, .events = POLLIN, .revents = 0};
      const int ready = poll(&entry, 1, std::min(millisecondsUntil(end), 100));
      if (ready < 0 && errno != EINTR) break;
      if (ready <= 0) {
        if (Clock::now() >= end) break;
        continue;
      }
      const ssize_t got = recv(sock, in.data(), in.size(), 0);
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      ended = got <= 0 || !reply.take(in.data(), static_cast<std::size_t>(got));
    }
    close(sock);
    if (ended) client.replies.add(reply.began() ? std::to_string(reply.status()) : "closed without a reply");
  }
  arrive();
}

// The largest bodies the framework sends, 127.5 MiB (a capture sealed and in Base64 once more),
// and one of half that.
constexpr std::uint64_t kLargestBody = 127 * kMiB + kMiB / 2;

constexpr std::uint64_t kHalfBody = 63 * kMiB + kMiB / 2;

// Two bodies sent side by side, so that they arrive and end together (`what`, each made by `body` for
// its length), each with a session token: each served (200, as the route answers them) or answered
// 503 with Retry-After, at least one served, the peak under `bound`.
struct AtOnce {
  const char* what;
  const char* where;
  bool sealed;  // to the encrypted port, below its base
  std::string_view route;
  std::array<std::uint64_t, 2> lengths;
  std::function<Body(std::uint64_t)> body;
  std::uint64_t bound;
};

Verdict bodiesAtOnce(Gateway& gateway, Clock::time_point deadline, const AtOnce& shape) {
  Verdict verdict;
  const Endpoint to = shape.sealed ? gateway.secure() : gateway.plain();
  const auto token = checkToken(gateway.plain(), deadline, verdict);
  if (!token) return verdict;
  const std::string target = std::string(shape.sealed ? kSecureBase : kBase) + std::string(shape.route);
  std::vector<std::pair<std::string, Body>> requests;
  for (const std::uint64_t length : shape.lengths) {
    requests.emplace_back(requestHeadFor("POST", target, to, *token, "Content-Type: application/json\r\n", length),
                          shape.body(length));
  }
  const auto replies = exchangeSideBySide(to, std::move(requests), deadline);
  int served = 0;
  std::string separator;
  for (std::size_t i = 0; i < shape.lengths.size(); ++i) {
    const Exchange& reply = replies[i];
    const bool busy = reply.status == 503 && reply.retryAfter;
    if (reply.status == 200 && reply.whole) ++served;
    if (!(reply.status == 200 && reply.whole) && !busy) verdict.fail();
    verdict << printed("%s%s of %.1f MiB: %s in %.1f s", separator.c_str(), shape.what,
                       static_cast<double>(shape.lengths[i]) / kMiB, reply.outcome().c_str(), seconds(reply.took));
    if (reply.status == 503) verdict << (busy ? " with Retry-After" : " without Retry-After");
    separator = "; ";
  }
  if (served == 0) verdict.fail();
  verdict << " (at once, " + std::string(shape.where) + (gateway.recordFile() ? ", recorded)" : ")");
  reportPeak(verdict, gateway, shape.bound);
  return verdict;
}

// A body of 127.5 MiB and one of 63.5 MiB to the payload log, sealed in envelopes on the encrypted
// port or plain on the plain port.
Verdict payloadsAtOnce(Gateway& gateway, Clock::time_point deadline, bool sealed) {
  return bodiesAtOnce(
      gateway, deadline,
      {sealed ? "an envelope" : "a body",
       sealed ? "on the encrypted port" : "on the plain port",
       sealed,
       kPayloadLogRoute,
       {kLargestBody, kHalfBody},
       [sealed](std::uint64_t length) { return sealed ? envelopeOfLength(length) : payloadOfLength(length); },
       450 * kMB});
}

}  // namespace

// A form sent with Content-Encoding: gzip is refused with 415 before its body is read, and the
// connection closed.
Verdict encodedForms(Gateway& gateway, Clock::time_point deadline) {
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  std::string separator;
  for (const std::uint64_t mebibytes : {300, 1024, 2048}) {
    Body body = gzipForm(mebibytes);
    const std::uint64_t length = body.length();
    const auto head =
        requestHead("POST", kVideoRoute, to, *token,
                    "Content-Type: multipart/form-data; boundary=b\r\nContent-Encoding: gzip\r\n", length);
    const auto reply = exchange(to, head, std::move(body), std::min(deadline, Clock::now() + patience()), true);
    const bool ok = reply.status == 415 && reply.closed;
    if (!ok) verdict.fail();
    verdict << printed("%s%llu MiB from %.2f MB of gzip (%.2f MB sent): %s, connection %s", separator.c_str(),
                       static_cast<unsigned long long>(mebibytes), megabytes(length), megabytes(reply.sent),
                       reply.outcome().c_str(), reply.closed ? "closed" : "left open");
    separator = "; ";
  }
  reportPeak(verdict, gateway, 400 * kMB);
  return verdict;
}

// Eight bodies of 120 MB at once to the payload log: each served (200, as the route answers them)
// or answered 503 with Retry-After, at least one served, the peak within 1,200 MB.
Verdict parallelBodies(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kClients = 8;
  constexpr std::uint64_t kLength = 120 * kMB;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  std::vector<Exchange> replies(kClients);
  {
    std::latch ready(kClients);
    std::vector<std::jthread> clients;
    for (int i = 0; i < kClients; ++i) {
      clients.emplace_back([&, i] {
        Body body = jsonWithLongMember("{", "message", kLength);
        const auto head =
            requestHead("POST", kPayloadLogRoute, to, *token, "Content-Type: application/json\r\n", body.length());
        ready.arrive_and_wait();
        replies[i] = exchange(to, head, std::move(body), deadline);
      });
    }
  }
  int servedCount = 0, busy = 0;
  Tally tally;
  double slowest = 0;
  for (const Exchange& reply : replies) {
    slowest = std::max(slowest, seconds(reply.took));
    if (reply.status == 503 && reply.retryAfter) {
      ++busy;
      tally.add("503 with Retry-After");
      continue;
    }
    tally.add(reply.status == 503 ? "503 without Retry-After" : reply.outcome());
    if (reply.status == 200 && reply.whole) {
      ++servedCount;
    } else {
      verdict.fail();
    }
  }
  if (servedCount == 0) verdict.fail();
  verdict << printed("%d bodies of %.0f MB at once: %d served, %d busy (503); replies %s; slowest %.1f s", kClients,
                     megabytes(kLength), servedCount, busy, tally.text().c_str(), slowest);
  reportPeak(verdict, gateway, 1200 * kMB);
  return verdict;
}

// Sixteen bodies of 100 MB to the payload log, one after another, each on a new connection: each
// served (200), and the resident memory back under 300 MB afterwards. The port's sixteen threads take
// new connections in turn, so each thread serves one body; what a thread kept of its body shows once
// for each of them.
Verdict sequentialBodies(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kRequests = 16;
  constexpr std::uint64_t kLength = 100 * kMB;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  const auto sent =
      postOneAfterAnother(to, kPayloadLogRoute, *token, "message", kLength, kRequests, 200, deadline, verdict);
  verdict << printed("%d bodies of %.0f MB one after another in %.1f s (slowest %.1f s): replies %s", kRequests,
                     megabytes(kLength), seconds(sent.took), seconds(sent.slowest), sent.tally.text().c_str());
  verdict << verdict.sentAgain(sent.late);
  reportPeak(verdict, gateway, std::nullopt);
  reportResidentAfter(verdict, gateway, 300 * kMB);
  return verdict;
}

// A form whose one text field (no file name) holds 100 MiB of 0x01 bytes, beside the video part the
// route looks for: the route's own answer (200), the peak under 600 MB.
Verdict formTextField(Gateway& gateway, Clock::time_point deadline) {
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  const auto form = [] {
    Body body;
    body.add(std::string(kVideoPart) + "--b\r\nContent-Disposition: form-data; name=\"note\"\r\n\r\n")
        .add(std::string(kMiB, '\x01'), 100)
        .add("\r\n" + std::string(kFormEnd));
    return body;
  };
  const std::uint64_t length = form().length();
  const auto head =
      requestHead("POST", kVideoRoute, to, *token, "Content-Type: multipart/form-data; boundary=b\r\n", length);
  int late = 0;
  const auto reply = sentInTime([&] { return exchange(to, head, form(), deadline); }, late);
  if (reply.status != 200 || !reply.whole) verdict.fail();
  verdict << printed("a liveness form with a text field of 100 MiB of 0x01 bytes (%.0f MB): %s", megabytes(length),
                     reply.outcome().c_str());
  verdict << (reply.status != 0 ? printed(" in %.1f s (expected 200)", seconds(reply.took))
                                : std::string(" (expected 200)"))
          << verdict.sentAgain(late);
  reportPeak(verdict, gateway, 600 * kMB);
  return verdict;
}

// Two clients sending only request heads, one declaring 128 MiB and one 64 MiB, while a third
// makes small requests to the payload log for 15 s: at most one in ten refused with 503, the rest
// served (200).
Verdict declaredLengths(Gateway& gateway, Clock::time_point deadline) {
  constexpr auto kWatch = 15s;
  constexpr auto kPace = 100ms;
  constexpr int kMostRequests = 150;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  std::array<HeadOnlyClient, 2> headsOnly{{{128 * kMiB, 0, {}}, {64 * kMiB, 0, {}}}};
  std::atomic<bool> stop{false};
  std::latch firstSent(static_cast<std::ptrdiff_t>(headsOnly.size()));
  Tally tally;
  int requests = 0, busy = 0, served = 0;
  Clock::duration slowest{};
  {
    std::vector<std::jthread> senders;
    for (HeadOnlyClient& client : headsOnly) {
      senders.emplace_back([&, one = &client] { sendHeadsOnly(to, *one, stop, deadline, firstSent); });
    }
    firstSent.wait();
    const auto begin = Clock::now();
    const auto end = std::min(deadline, begin + kWatch);
    for (auto next = begin; requests < kMostRequests && Clock::now() < end; next += kPace) {
      std::this_thread::sleep_until(next);
      Body body;
      body.add(R"({"message":"small"})");
      const auto head =
          requestHead("POST", kPayloadLogRoute, to, "", "Content-Type: application/json\r\n", body.length());
      const auto reply = exchange(to, head, std::move(body), std::min(deadline, Clock::now() + patience()));
      ++requests;
      slowest = std::max(slowest, reply.took);
      if (reply.status == 503) {
        ++busy;
        tally.add(reply.retryAfter ? "503 with Retry-After" : "503 without Retry-After");
      } else {
        tally.add(reply.outcome());
        if (reply.status == 200 && reply.whole) ++served;
      }
    }
    stop = true;
  }
  if (busy * 10 > requests || served + busy != requests || requests == 0) verdict.fail();
  verdict << printed(
      "beside heads declaring 128 MiB and 64 MiB (sent %d and %d times; their replies %s and %s): "
      "%d small requests, %d refused with 503 (at most one in ten); replies %s; slowest %.1f s",
      headsOnly[0].heads, headsOnly[1].heads, headsOnly[0].replies.text().c_str(), headsOnly[1].replies.text().c_str(),
      requests, busy, tally.text().c_str(), seconds(slowest));
  reportPeak(verdict, gateway, std::nullopt);
  return verdict;
}

// Eight bodies of 100 MB to the national-ID upload, one after another, without a token: each
// refused for the token (401), the peak under 400 MB (the JSON of a refused request is not read).
Verdict refusedTokenBodies(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kRequests = 8;
  constexpr std::uint64_t kLength = 100 * kMB;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto sent = postOneAfterAnother(to, kFrontImageRoute, "", "image", kLength, kRequests, 401, deadline, verdict);
  verdict << printed("%d uploads of %.0f MB without a token in %.1f s (slowest %.1f s): replies %s (expected 401)",
                     kRequests, megabytes(kLength), seconds(sent.took), seconds(sent.slowest),
                     sent.tally.text().c_str());
  verdict << verdict.sentAgain(sent.late);
  reportPeak(verdict, gateway, 400 * kMB);
  return verdict;
}

Verdict envelopesAtOnce(Gateway& gateway, Clock::time_point deadline) {
  return payloadsAtOnce(gateway, deadline, true);
}

Verdict plainBodiesAtOnce(Gateway& gateway, Clock::time_point deadline) {
  return payloadsAtOnce(gateway, deadline, false);
}

// National-ID pictures of 120 MiB and 40 MiB (JSON objects of a Base64 "image"), each with a session
// token, the second sent once the gateway says it handles the first (or has answered it): each served
// or refused with 503 and Retry-After, at least one served, the peak under 420 MB.
Verdict uploadsAtOnce(Gateway& gateway, Clock::time_point deadline) {
  constexpr std::array<std::uint64_t, 2> kLengths{120 * kMiB, 40 * kMiB};
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  const auto head = [&](std::uint64_t length) {
    return requestHead("POST", kFrontImageRoute, to, *token, "Content-Type: application/json\r\n", length);
  };
  Conversation first(to, deadline);
  first.send(head(kLengths[0]), imageUpload(kLengths[0]), deadline);
  // Handled: its handler running, or returned (the token's handler returned before); or refused,
  // its connection closed.
  const auto handled = awaitState(verdict, gateway, "handled the first upload", [](const Counts& counts) {
    return counts.handling >= 1 || counts.handled >= 2 || counts.connectionsOpen == 0;
  });
  const bool beside = handled.reached && handled.last->handling >= 1;
  const Exchange second = exchange(to, head(kLengths[1]), imageUpload(kLengths[1]), deadline);
  const std::array<Exchange, 2> replies{first.finish(deadline), second};
  int served = 0;
  for (std::size_t i = 0; i < replies.size(); ++i) {
    const Exchange& reply = replies[i];
    const bool busy = reply.status == 503 && reply.retryAfter;
    if (reply.status == 200 && reply.whole) ++served;
    if (!(reply.status == 200 && reply.whole) && !busy) verdict.fail();
    verdict << printed("%san upload of %.0f MiB: %s in %.1f s%s", i == 0 ? "" : "; ",
                       static_cast<double>(kLengths[i]) / kMiB, reply.outcome().c_str(), seconds(reply.took),
                       reply.status != 503 ? ""
                       : busy              ? " with Retry-After"
                                           : " without Retry-After");
    if (i == 0) verdict << (beside ? " (the next sent while its handler ran)" : " (the next sent once it was handled)");
  }
  if (served == 0) verdict.fail();
  reportPeak(verdict, gateway, 420 * kMB);
  return verdict;
}

// Ten bodies of 110 MiB to the payload log of a gateway recording its requests (--record), one after
// another, each sent once the last was answered, whatever of its record line is still to be written:
// each served (200).
Verdict recordedInTurn(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kRequests = 10;
  constexpr std::uint64_t kLength = 110 * kMiB;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto sent =
      postOneAfterAnother(to, kPayloadLogRoute, "", "message", kLength - 14, kRequests, 200, deadline, verdict);
  verdict << printed(
      "%d bodies of 110 MiB one after another, recorded, in %.1f s (slowest %.1f s): replies %s "
      "(expected 200 each)",
      kRequests, seconds(sent.took), seconds(sent.slowest), sent.tally.text().c_str());
  verdict << verdict.sentAgain(sent.late);
  reportPeak(verdict, gateway, std::nullopt);
  return verdict;
}

// Envelopes of 127.5 MiB refused for their route and for their token, one after the other: each
// answered (404, 401; within 1.5 s of the body's end with --strict), the peak under 150 MB.
Verdict refusedEnvelopes(Gateway& gateway, Clock::time_point deadline) {
  constexpr auto kBound = 1500ms;
  Verdict verdict;
  const Endpoint to = gateway.secure();
  struct Case {
    const char* what;
    std::string target;
    int status;
  };
  const Case cases[] = {
      {"to a route there is not", std::string(kSecureBase) + "/Applicant/NoSuchRoute", 404},
      {"to the national-ID upload without a token", std::string(kSecureBase) + std::string(kFrontImageRoute), 401},
  };
  std::string separator;
  for (const Case& c : cases) {
    const auto until = std::min(deadline, Clock::now() + 2 * patience());
    Conversation conversation(to, until);
    const auto head = requestHeadFor("POST", c.target, to, "", "Content-Type: application/json\r\n", kLargestBody);
    const bool whole = conversation.send(head, envelopeOfLength(kLargestBody), until);
    const auto bodyEnd = Clock::now();
    const auto reply = conversation.finish(until);
    // A reply that came before the body's end came within the bound.
    const auto after = whole && reply.answeredAt ? std::max(*reply.answeredAt - bodyEnd, Clock::duration::zero())
                                                 : Clock::duration::zero();
    const bool ok = reply.status == c.status && reply.whole;
    if (!ok) verdict.fail();
    verdict << printed("%san envelope of 127.5 MiB %s (%.1f MiB sent): %s", separator.c_str(), c.what,
                       static_cast<double>(reply.sent) / kMiB, reply.outcome().c_str());
    if (reply.status != 0) {
      verdict << (whole ? " " + verdict.time(after, kBound) + " after the body's end"
                        : std::string(" before the body's end"));
    }
    verdict << printed(" (expected %d)", c.status);
    separator = "; ";
  }
  reportPeak(verdict, gateway, 150 * kMB);
  return verdict;
}

// Two bodies that the bytes held at once cannot take together: A's head declares 65.25 MiB; then B
// sends its head of 128 MiB and the first 8 MiB of its body; once the gateway holds those (as it
// says), B sends the rest, and A its body at 2 MiB a second (past the gateway's least rate) until B
// is answered, then the rest at once. Beside them, from A's head until both are answered, 2-byte
// POSTs one after another. Requests stand in line by when they first held body bytes (a head's own
// bytes are held aside from the line): B, the oldest, is served (200), not refused for A's bytes, and
// so is every small POST while the bytes are short; A is served too, or refused with 503 and
// Retry-After where the bytes held at once cannot take what reading both bodies takes.
Verdict fairLine(Gateway& gateway, Clock::time_point deadline) {
  constexpr std::uint64_t kFirst = 65 * kMiB + kMiB / 4;
  constexpr std::uint64_t kSecond = 128 * kMiB;
  constexpr std::uint64_t kSecondFirst = 8 * kMiB;
  constexpr auto kPace = 100ms;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const std::string json = "Content-Type: application/json\r\n";
  Signal firstWaits, secondBegun, go, firstDone, secondDone;
  std::atomic<bool> secondAnswered{false};
  Exchange first, second;
  Tally small;
  int smallCount = 0, smallServed = 0;
  Clock::duration smallSlowest{};
  std::optional<Clock::duration> heldAfter;
  {
    std::jthread a([&] {
      Conversation conversation(to, deadline);
      conversation.send(requestHead("POST", kPayloadLogRoute, to, "", json, kFirst), Body(), deadline);
      firstWaits.set();
      go.waitUntil(deadline);
      // 64 KiB each 31 ms while B is under way: 2 MiB a second.
      auto body = std::make_shared<Body>(payloadOfLength(kFirst));
      Body paced;
      paced.add(kFirst, [&, body](char* out, std::size_t n) {
        while (n > 0) {
          const std::size_t made = body->next(out, n);
          out += made;
          n -= made;
        }
        if (!secondAnswered) std::this_thread::sleep_for(31ms);
      });
      conversation.send("", std::move(paced), deadline);
      first = conversation.finish(deadline);
      firstDone.set();
    });
    std::jthread b([&] {
      firstWaits.waitUntil(deadline);
      Conversation conversation(to, deadline);
      Body start;
      start.add(R"({"message":")");
      addDigits(start, kSecondFirst - 12);
      Body rest;
      addDigits(rest, kSecond - kSecondFirst - 2).add("\"}");
      conversation.send(requestHead("POST", kPayloadLogRoute, to, "", json, kSecond), std::move(start), deadline);
      secondBegun.set();
      go.waitUntil(deadline);
      conversation.send("", std::move(rest), deadline);
      second = conversation.finish(deadline);
      secondAnswered = true;
      secondDone.set();
    });
    firstWaits.waitUntil(deadline);
    const auto headSent = Clock::now();
    std::optional<Clock::time_point> secondBegunAt;
    for (auto next = Clock::now(); !(firstDone.waitUntil(next) && secondDone.waitUntil(next)); next += kPace) {
      if (Clock::now() >= deadline) break;
      // A and B go on once the gateway holds B's first bytes (the 2-byte POSTs, one at a time, hold
      // far less): B is then first in line.
      if (!heldAfter && !go.waitUntil(Clock::now()) && secondBegun.waitUntil(Clock::now())) {
        if (!secondBegunAt) secondBegunAt = Clock::now();
        std::string failure;
        const auto counts = gateway.counts(Clock::now() + patience(), failure);
        if (counts && counts->bytesHeld >= kSecondFirst) {
          heldAfter = Clock::now() - headSent;
          go.set();
        } else if (!counts || Clock::now() - *secondBegunAt >= patience()) {
          verdict.fail();
          verdict << (counts ? printed("the gateway held NOT B's first 8 MiB within %.0f s", seconds(patience()))
                             : failure) +
                         "; ";
          go.set();
        }
      }
      Body two;
      two.add("{}");
      const auto reply = exchange(to, requestHead("POST", kPayloadLogRoute, to, "", json, 2), std::move(two),
                                  std::min(deadline, Clock::now() + patience()));
      ++smallCount;
      smallSlowest = std::max(smallSlowest, reply.took);
      if (reply.status == 200 && reply.whole) ++smallServed;
      small.add(reply.outcome() + (reply.status == 503 && reply.retryAfter ? " with Retry-After" : ""));
    }
    go.set();
  }
  const auto served = [](const Exchange& reply) { return reply.status == 200 && reply.whole; };
  // A's body follows its head once the gateway holds B's first bytes: a 408 for A says the gateway
  // took longer than its time for a body to do so, a time.
  const bool firstLate = first.status == 408;
  verdict.late(firstLate ? 1 : 0);
  const bool firstAnswered = served(first) || (first.status == 503 && first.retryAfter) || firstLate;
  if (!served(second) || !firstAnswered || smallServed != smallCount || smallCount == 0) verdict.fail();
  const auto text = [](const Exchange& reply) {
    return reply.outcome() + (reply.status == 503 && reply.retryAfter ? " with Retry-After" : "") +
           printed(" in %.1f s", seconds(reply.took));
  };
  verdict << "A (65.25 MiB, its head first, its body at 2 MiB/s while B was under way): " + text(first) +
                 "; B (128 MiB, its first 8 MiB held " +
                 (heldAfter ? printed("%.2f s after A's head", seconds(*heldAfter)) : std::string("NEVER")) +
                 ", then the rest): " + text(second) +
                 printed("; %d 2-byte POSTs beside them: %s (slowest %.1f s) (expected 200 each)", smallCount,
                         small.text().c_str(), seconds(smallSlowest));
  reportPeak(verdict, gateway, std::nullopt);
  return verdict;
}

// Two clients that send most of a body of 128 MiB and of 64 MiB at once, then a byte every 3 s until
// the gateway ends them, beside small POSTs every 2 s for 24 s: at most one in ten refused (503),
// the rest served; and each holder ended with 408 (within 7 s of slowing down with --strict).
Verdict slowHolders(Gateway& gateway, Clock::time_point deadline) {
  constexpr auto kTrickle = 3s;
  constexpr auto kBound = 7s;
  constexpr auto kWatch = 24s;
  constexpr auto kPace = 2s;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const std::string json = "Content-Type: application/json\r\n";
  struct Holder {
    std::uint64_t declared;
    std::uint64_t atOnce;
    Signal slowed;
    std::optional<Clock::time_point> slowedAt;
    Exchange reply;
  };
  std::array<Holder, 2> holders{{{128 * kMiB, 127 * kMiB, {}, {}, {}}, {64 * kMiB, 63 * kMiB, {}, {}, {}}}};
  Tally tally;
  int requests = 0, busy = 0, served = 0;
  Clock::duration slowest{};
  {
    std::vector<std::jthread> holding;
    for (Holder& holder : holders) {
      holding.emplace_back([&, one = &holder] {
        Conversation conversation(to, deadline);
        Body body;
        body.add(R"({"message":")");
        addDigits(body, one->atOnce - 12);
        const bool sent = conversation.send(requestHead("POST", kPayloadLogRoute, to, "", json, one->declared),
                                            std::move(body), deadline);
        if (sent) one->slowedAt = Clock::now();
        one->slowed.set();
        // A byte every 3 s until the gateway ends it, waited for up to patience().
        const auto until = std::min(deadline, Clock::now() + patience());
        while (sent && Clock::now() < until) {
          if (conversation.awaitReply(std::min(until, Clock::now() + kTrickle))) break;
          Body byte;
          byte.add("0");
          if (!conversation.send("", std::move(byte), deadline)) break;
        }
        one->reply = conversation.finish(Clock::now());
      });
    }
    // The small POSTs begin once both holders slowed down.
    const auto holdBy = std::min(deadline, Clock::now() + patience());
    for (Holder& holder : holders) holder.slowed.waitUntil(holdBy);
    const auto end = std::min(deadline, Clock::now() + kWatch);
    for (auto next = Clock::now(); Clock::now() < end; next += kPace) {
      std::this_thread::sleep_until(next);
      Body body;
      body.add(R"({"message":"small"})");
      const auto reply = exchange(to, requestHead("POST", kPayloadLogRoute, to, "", json, body.length()),
                                  std::move(body), std::min(deadline, Clock::now() + patience()));
      ++requests;
      slowest = std::max(slowest, reply.took);
      if (reply.status == 503) {
        ++busy;
        tally.add(reply.retryAfter ? "503 with Retry-After" : "503 without Retry-After");
      } else {
        tally.add(reply.outcome());
        if (reply.status == 200 && reply.whole) ++served;
      }
    }
  }
  if (busy * 10 > requests || served + busy != requests || requests == 0) verdict.fail();
  std::string separator;
  verdict << "holders of 127 of 128 MiB and 63 of 64 MiB, then a byte every 3 s: ";
  for (const Holder& holder : holders) {
    const auto& reply = holder.reply;
    const auto after = holder.slowedAt && reply.answeredAt ? *reply.answeredAt - *holder.slowedAt : Clock::duration{};
    const bool ended = holder.slowedAt && reply.status == 408 && reply.whole;
    if (!ended) verdict.fail();
    verdict << separator + reply.outcome();
    if (!holder.slowedAt) {
      verdict << " (its bytes not taken)";
    } else if (reply.answeredAt) {
      verdict << " " + verdict.time(after, kBound) + " after it slowed down";
    }
    separator = " and ";
  }
  verdict << printed(
      " (expected 408); beside them %d small POSTs, %d refused with 503 (at most one in ten); replies %s; slowest "
      "%.1f s",
      requests, busy, tally.text().c_str(), seconds(slowest));
  reportPeak(verdict, gateway, std::nullopt);
  return verdict;
}

// On an idle gateway a body of exactly the request limit (128 MiB, 134,217,728 bytes) is served and
// one byte more refused with 413: as JSON on the plain port and as an envelope on the encrypted port,
// each to the payload log, one after another.
Verdict bodyAtLimit(Gateway& gateway, Clock::time_point deadline) {
  constexpr std::uint64_t kLimit = 128 * kMiB;
  Verdict verdict;
  struct Case {
    const char* what;
    bool sealed;
    std::uint64_t length;
    int status;
  };
  const Case cases[] = {{"JSON", false, kLimit, 200},
                        {"JSON", false, kLimit + 1, 413},
                        {"an envelope", true, kLimit, 200},
                        {"an envelope", true, kLimit + 1, 413}};
  std::string separator;
  for (const Case& c : cases) {
    // Each on an idle gateway: what the one before held given back, as the gateway says.
    if (!awaitIdle(verdict, gateway)) break;
    const Endpoint to = c.sealed ? gateway.secure() : gateway.plain();
    const std::string target = std::string(c.sealed ? kSecureBase : kBase) + std::string(kPayloadLogRoute);
    const auto head = requestHeadFor("POST", target, to, "", "Content-Type: application/json\r\n", c.length);
    int late = 0;
    const auto reply = sentInTime(
        [&] {
          return exchange(to, head, c.sealed ? envelopeOfLength(c.length) : payloadOfLength(c.length),
                          std::min(deadline, Clock::now() + 4 * patience()));
        },
        late);
    if (reply.status != c.status || !reply.whole) verdict.fail();
    verdict << printed("%s%s of %llu bytes: %s in %.1f s (expected %d)", separator.c_str(), c.what,
                       static_cast<unsigned long long>(c.length), reply.outcome().c_str(), seconds(reply.took),
                       c.status)
            << verdict.sentAgain(late);
    separator = "; ";
  }
  reportPeak(verdict, gateway, std::nullopt);
  return verdict;
}

// Bodies of every length from 20 to 300 bytes that end inside a multi-byte UTF-8 sequence, to the
// token route: as JSON on the plain port, as an envelope whose own text ends so, and as an envelope
// whose sealed JSON ends so. Each is answered as its JSON reads (400, or 200), and the gateway serves
// a session token after them.
Verdict multibyteEndings(Gateway& gateway, Clock::time_point deadline) {
  constexpr std::size_t kShortest = 20, kLongest = 300;
  // The starts of a four-, three- and two-byte sequence, and of a four-byte one cut after two and
  // after three bytes.
  constexpr std::array<std::string_view, 5> kCut = {"\xF0", "\xE2", "\xC3", "\xF0\x9F", "\xF0\x9F\x98"};
  Verdict verdict;
  const std::string json = "Content-Type: application/json\r\n";
  // `length` bytes: ["aaa…, then a cut sequence.
  const auto endingInside = [&](std::size_t length) {
    const std::string_view cut = kCut[length % kCut.size()];
    return "[\"" + std::string(length - 2 - cut.size(), 'a') + std::string(cut);
  };
  struct Shape {
    const char* what;
    bool secure;
    std::function<std::string(std::size_t)> body;
  };
  const Shape shapes[] = {
      {"JSON bodies", false, endingInside},
      {"envelopes whose text ends so", true,
       [&](std::size_t length) { return "{\"data\":" + endingInside(length - 8); }},
      {"envelopes whose sealed JSON ends so", true,
       [&](std::size_t length) { return "{\"data\":\"" + sealedText(endingInside(length)) + "\"}"; }},
  };
  for (const Shape& shape : shapes) {
    const Endpoint to = shape.secure ? gateway.secure() : gateway.plain();
    const std::string target = std::string(shape.secure ? kSecureBase : kBase) + std::string(kTokenRoute);
    Tally tally;
    int sent = 0;
    for (std::size_t length = kShortest; length <= kLongest && Clock::now() < deadline; ++length) {
      const std::string text = shape.body(length);
      const auto reply = exchange(to, requestHeadFor("POST", target, to, "", json, text.size()),
                                  std::move(Body().add(text)), std::min(deadline, Clock::now() + patience()));
      ++sent;
      tally.add(reply.outcome());
      if ((reply.status != 400 && reply.status != 200) || !reply.whole) verdict.fail();
    }
    if (sent != static_cast<int>(kLongest - kShortest + 1)) verdict.fail();
    verdict << printed("%d %s (%zu to %zu bytes): %s; ", sent, shape.what, kShortest, kLongest, tally.text().c_str());
  }
  std::string failure;
  const bool served = sessionToken(gateway.plain(), std::min(deadline, Clock::now() + patience()), failure).has_value();
  if (!served) verdict.fail();
  verdict << (served ? "a session token served after them" : failure);
  reportPeak(verdict, gateway, std::nullopt);
  return verdict;
}

// Forms on the encrypted port whose "Data" part is the sealed text of a marked JSON text, to a route
// there is not and to the liveness upload without a token: 404 and 401, and no line of the record
// holds the marked text (the part is not opened); then a form of 96 MiB to a route there is not:
// 404 (within half a second of its last byte with --strict), the peak under 260 MB.
Verdict refusedForm(Gateway& gateway, Clock::time_point deadline) {
  constexpr std::string_view kMark = "opened-refused-form-7f3a";
  constexpr std::uint64_t kLargeForm = 96 * kMiB;
  Verdict verdict;
  const Endpoint to = gateway.secure();
  if (!gateway.recordFile()) {
    verdict.fail();
    verdict << "no record file";
    return verdict;
  }
  const std::string formType = "Content-Type: multipart/form-data; boundary=b\r\n";
  const std::string partHead = "--b\r\nContent-Disposition: form-data; name=\"Data\"\r\n\r\n";
  const std::string partEnd = "\r\n--b--\r\n";
  const std::string missing = std::string(kSecureBase) + "/Applicant/NoSuchRoute";
  const std::string upload = std::string(kSecureBase) + std::string(kVideoRoute);
  struct Case {
    const char* what;
    std::string target;
    int status;
  };
  const Case cases[] = {{"to a route there is not", missing, 404},
                        {"to the liveness upload without a token", upload, 401}};
  const std::string form = partHead + sealedText("{\"message\":\"" + std::string(kMark) + "\"}") + partEnd;
  for (const Case& c : cases) {
    const auto reply = exchange(to, requestHeadFor("POST", c.target, to, "", formType, form.size()),
                                std::move(Body().add(form)), std::min(deadline, Clock::now() + patience()));
    if (reply.status != c.status || !reply.whole) verdict.fail();
    verdict << printed("a small form %s: %s (expected %d); ", c.what, reply.outcome().c_str(), c.status);
  }
  // The record's lines are written after the replies: waited for.
  awaitRecord(verdict, gateway, std::size(cases));
  std::ifstream in(*gateway.recordFile(), std::ios::binary);
  const std::string record(std::istreambuf_iterator<char>(in), {});
  const auto lines = std::ranges::count(record, '\n');
  const bool opened = record.find(kMark) != std::string::npos;
  if (lines < 2 || opened) verdict.fail();
  verdict << printed("record: %d lines, %s; ", static_cast<int>(lines),
                     opened ? "the Data part's plain text IN IT" : "no plain text of the Data part");

  // The large form: a Data part of sealed digits, its head first, then the rest.
  const std::uint64_t textLength = kLargeForm - partHead.size() - partEnd.size();
  std::uint64_t plain = textLength / 4 * 3 - 16;
  while (SealedText::lengthFor(plain) > textLength) --plain;
  while (SealedText::lengthFor(plain + 1) <= textLength) ++plain;
  const std::uint64_t sealedLength = SealedText::lengthFor(plain);
  auto sealed = std::make_shared<SealedText>(payloadOfLength(plain));
  Body body;
  body.add(partHead + std::string(textLength - sealedLength, '0'))
      .add(sealedLength, [sealed](char* out, std::size_t n) { sealed->make(out, n); })
      .add(partEnd);
  const std::uint64_t length = body.length();
  const auto until = std::min(deadline, Clock::now() + 4 * patience());
  Conversation conversation(to, until);
  const bool whole =
      conversation.send(requestHeadFor("POST", missing, to, "", formType, length), std::move(body), until);
  const auto bodyEnd = Clock::now();
  const auto reply = conversation.finish(until);
  if (reply.status != 404 || !reply.whole) verdict.fail();
  verdict << printed("a form of %.0f MiB to a route there is not: %s", static_cast<double>(length) / kMiB,
                     reply.outcome().c_str());
  if (reply.answeredAt) {
    verdict << (whole ? " " + verdict.time(std::max(*reply.answeredAt - bodyEnd, Clock::duration::zero()), 500ms) +
                            " after its last byte"
                      : printed(" after %.1f MiB of it", static_cast<double>(reply.sent) / kMiB));
  }
  reportPeak(verdict, gateway, 260 * kMB);
  return verdict;
}

}  // namespace gateway_load
