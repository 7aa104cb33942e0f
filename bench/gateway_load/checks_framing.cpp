// The checks of how requests are framed: refusals the server library would make itself, long
// header lines, and bodies whose framing a server must read one way.
#include "gateway_load/bodies.h"
#include "gateway_load/checks.h"
#include "gateway_load/clients.h"
#include "gateway_load/report.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <latch>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace gateway_load {

namespace {

// A request the gateway refuses, its body unread or read in part: a status among `statuses` (503
// only with Retry-After), never a 500, and the connection closed after the reply.
struct Refusal {
  std::string what;
  bool secure = false;  // sent to the port of the encrypted envelopes
  std::string method;
  std::string target;
  std::string fields;
  std::function<Body()> body;  // made as the request is sent
  bool chunked = false;
  std::vector<int> statuses;
};

Exchange sendRefusal(const Gateway& gateway, const Refusal& refusal, Clock::time_point deadline) {
  const Endpoint to = refusal.secure ? gateway.secure() : gateway.plain();
  Body body = refusal.body();
  std::string fields = refusal.fields;
  if (refusal.chunked) {
    body.chunked();
    fields += "Transfer-Encoding: chunked\r\n";
  } else {
    fields += "Content-Length: " + std::to_string(body.length()) + "\r\n";
  }
  return exchange(to, requestHeadFor(refusal.method, refusal.target, to, "", fields, std::nullopt), std::move(body),
                  deadline, true);
}

bool refusedAsExpected(const Refusal& refusal, const Exchange& reply) {
  const bool listed = std::ranges::find(refusal.statuses, reply.status) != refusal.statuses.end();
  return listed && (reply.status != 503 || reply.retryAfter) && reply.whole && reply.closed;
}

// A gzip body of 1 GiB once inflated (about 1 MB as sent), a JSON text that the payload log would
// take but for its length.
Body gibibyteOfGzip() { return gzipText(R"({"message":")", 1024); }

// Requests that the server library would read itself, past the gateway's counted reader: a method
// the gateway has no handler for, and targets with an encoded line break, which no route pattern
// matches. Each is a refusal: 405 for the method, and for the targets the refusals of a body read
// through the counted reader (413 once 1 GiB of gzip passes the request limit, or 503 when the bytes
// held at once cannot take it).
std::vector<Refusal> libraryRefusals(bool atOnce) {
  const std::string gzip = "Content-Type: application/json\r\nContent-Encoding: gzip\r\n";
  const std::string log = std::string(kBase) + std::string(kPayloadLogRoute);
  const std::string secureLog = std::string(kSecureBase) + std::string(kPayloadLogRoute);
  const std::vector<int> bodyRefused{413, 503};
  if (atOnce) {
    return {
        {"PRI with 1 GiB of gzip", false, "PRI", "/x", gzip, gibibyteOfGzip, false, {405}},
        {"the encrypted payload log with %0A and 1 GiB of gzip", true, "POST", secureLog + "%0A", gzip, gibibyteOfGzip,
         false, bodyRefused},
        {"the payload log with %0D and 1 GiB of gzip, chunked", false, "POST", log + "%0D", gzip, gibibyteOfGzip, true,
         bodyRefused},
    };
  }
  return {
      {"PRI with 1 GiB of gzip", false, "PRI", "/x", gzip, gibibyteOfGzip, false, {405}},
      {"the payload log with %0A and 1 GiB of gzip", false, "POST", log + "%0A", gzip, gibibyteOfGzip, false,
       bodyRefused},
      {"the encrypted payload log with %0D and 1 GiB of gzip, chunked", true, "POST", secureLog + "%0D", gzip,
       gibibyteOfGzip, true, bodyRefused},
      {"PRI declaring 200 MiB, not encoded",
       false,
       "PRI",
       "/x",
       "Content-Type: application/octet-stream\r\n",
       [] { return std::move(Body().add(std::string(kMiB, 'x'), 200)); },
       false,
       {405}},
  };
}

}  // namespace

// Each refusal one at a time: refused as expected, the peak under 400 MB.
Verdict libraryRefusalsOneAtATime(Gateway& gateway, Clock::time_point deadline) {
  Verdict verdict;
  std::string separator;
  for (const Refusal& refusal : libraryRefusals(false)) {
    const auto reply = sendRefusal(gateway, refusal, std::min(deadline, Clock::now() + patience()));
    if (!refusedAsExpected(refusal, reply)) verdict.fail();
    verdict << printed("%s%s (%.2f MB sent): %s (expected %s, closed); peak so far %s", separator.c_str(),
                       refusal.what.c_str(), megabytes(reply.sent), outcomeAndClose(reply).c_str(),
                       statusList(refusal.statuses).c_str(), mb(gateway.peak()).c_str());
    separator = "; ";
  }
  reportPeak(verdict, gateway, 400 * kMB);
  if (const auto resident = gateway.resident()) verdict << "; resident after " + mb(*resident);
  return verdict;
}

// Three of them at once, on both ports: each refused as expected, the peak under 600 MB.
Verdict libraryRefusalsAtOnce(Gateway& gateway, Clock::time_point deadline) {
  Verdict verdict;
  const auto refusals = libraryRefusals(true);
  std::vector<Exchange> replies(refusals.size());
  {
    std::latch ready(static_cast<std::ptrdiff_t>(refusals.size()));
    std::vector<std::jthread> clients;
    for (std::size_t i = 0; i < refusals.size(); ++i) {
      clients.emplace_back([&, i] {
        ready.arrive_and_wait();
        replies[i] = sendRefusal(gateway, refusals[i], std::min(deadline, Clock::now() + patience()));
      });
    }
  }
  verdict << "at once: ";
  for (std::size_t i = 0; i < refusals.size(); ++i) {
    if (!refusedAsExpected(refusals[i], replies[i])) verdict.fail();
    verdict << printed("%s%s: %s (expected %s, closed)", i == 0 ? "" : "; ", refusals[i].what.c_str(),
                       outcomeAndClose(replies[i]).c_str(), statusList(refusals[i].statuses).c_str());
  }
  reportPeak(verdict, gateway, 600 * kMB);
  return verdict;
}

// Heads under the 64 KiB bound with one header line of 9,000 bytes (past the server library's
// 8,192), with and without a body: 431 and the connection closed.
Verdict longHeaderLine(Gateway& gateway, Clock::time_point deadline) {
  constexpr std::size_t kLine = 9000;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  // "X-Long: " and CRLF around the value.
  const std::string field = "X-Long: " + std::string(kLine - 10, 'a') + "\r\n";
  struct Case {
    const char* what;
    const char* method;
    std::string_view route;
    const char* body;
  };
  const Case cases[] = {
      {"a GET", "GET", kApplicantRoute, nullptr},
      {"a POST with a small body", "POST", kPayloadLogRoute, R"({"message":"small"})"},
  };
  std::string separator;
  for (const Case& c : cases) {
    Body body;
    std::optional<std::uint64_t> length;
    std::string fields = field;
    if (c.body != nullptr) {
      body.add(c.body);
      length = body.length();
      fields += "Content-Type: application/json\r\n";
    }
    const auto head = requestHead(c.method, c.route, to, "", fields, length);
    const auto reply = exchange(to, head, std::move(body), std::min(deadline, Clock::now() + patience()), true);
    if (reply.status != 431 || !reply.whole || !reply.closed) verdict.fail();
    verdict << printed("%s%s with a header line of %zu bytes (head %zu bytes): %s (expected 431, closed)",
                       separator.c_str(), c.what, kLine, head.size(), outcomeAndClose(reply).c_str());
    separator = "; ";
  }
  return verdict;
}

// Requests whose framing a server must read one way: a DELETE whose chunked body is a whole request
// for a session token (answered once, the token request never served), a POST without
// Content-Length or chunks (an empty body, answered at once), both Content-Length and chunks or a
// Content-Length that is no number (400 and closed), and a body in a coding the gateway does not
// decode (415).
Verdict framing(Gateway& gateway, Clock::time_point deadline) {
  constexpr auto kBound = 1s;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const std::string host = "Host: " + to.address + ":" + std::to_string(to.port) + "\r\n";
  const std::string log = "POST " + std::string(kBase) + std::string(kPayloadLogRoute) + " HTTP/1.1\r\n" + host +
                          "Content-Type: application/json\r\n";
  const std::string small = R"({"message":"small"})";
  const std::string tokenBody =
      R"({"tenantId":"t","tenantSecret":"s","deviceId":"d","correlationId":"","requestId":""})";
  const std::string tokenRequest =
      "POST " + std::string(kBase) + std::string(kTokenRoute) + " HTTP/1.1\r\n" + host +
      "Content-Type: application/json\r\nContent-Length: " + std::to_string(tokenBody.size()) + "\r\n\r\n" + tokenBody;
  const std::string smuggled = printed("%zx\r\n", tokenRequest.size()) + tokenRequest + "\r\n0\r\n\r\n";
  struct Case {
    std::string what;
    std::string request;
    // The first reply's status, or 0 for any but 408 and 5xx.
    int status;
    bool closes;
  };
  std::vector<Case> cases{
      {"a POST without Content-Length or chunks", log + "\r\n", 0, false},
      {"Content-Length and chunks", log + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 400,
       true},
  };
  for (const char* length : {"19x", "-19", "19, 20"}) {
    cases.push_back(
        {printed("Content-Length \"%s\"", length), log + "Content-Length: " + length + "\r\n\r\n" + small, 400, true});
  }
  for (const char* coding : {"zstd", "compress"}) {
    cases.push_back({printed("Content-Encoding \"%s\"", coding),
                     log + "Content-Encoding: " + coding + "\r\nContent-Length: 19\r\n\r\n" + small, 415, false});
  }
  std::string separator;
  {
    const std::string request = "DELETE " + std::string(kBase) + std::string(kPayloadLogRoute) + " HTTP/1.1\r\n" +
                                host + "Transfer-Encoding: chunked\r\n\r\n" + smuggled;
    const auto replies = rawExchange(to, request, kBound, std::min(deadline, Clock::now() + patience()));
    const bool once = replies.count() == 1 && replies.bytes.find("\"token\"") == std::string::npos;
    if (!once) verdict.fail();
    verdict << printed("a chunked DELETE whose body is a token request: %d replies (first %d), %s", replies.count(),
                       replies.firstStatus,
                       replies.bytes.find("\"token\"") != std::string::npos ? "a token among them" : "no token");
    verdict << (replies.closed ? ", closed" : "") + std::string(" (expected one reply, no token)");
    separator = "; ";
  }
  for (const Case& c : cases) {
    // A refusal that closes is watched for its close for patience() after the reply.
    const auto replies =
        rawExchange(to, c.request, c.closes ? patience() : 0s, std::min(deadline, Clock::now() + patience()));
    const bool statusOk = c.status != 0
                              ? replies.firstStatus == c.status
                              : replies.firstStatus != 0 && replies.firstStatus != 408 && replies.firstStatus < 500;
    const bool closed = replies.closed;
    if (!statusOk || !replies.firstAfter || (c.closes && !closed)) verdict.fail();
    verdict << separator + c.what + ": " +
                   (replies.firstStatus != 0 ? std::to_string(replies.firstStatus)
                                             : (replies.failure.empty() ? "no reply" : replies.failure));
    if (replies.firstAfter) verdict << " in " + verdict.time(*replies.firstAfter, kBound);
    verdict << (c.closes ? (closed ? ", closed" : ", left open") : "") +
                   (c.status != 0 ? printed(" (expected %d%s)", c.status, c.closes ? ", closed" : "")
                                  : std::string(" (expected an answer)"));
  }
  return verdict;
}

// The edges of HTTP: a body with "Transfer-Encoding: gzip, chunked" is refused with 501 and the
// connection closed (no transfer coding but chunked alone is undone); a body under two
// Content-Encoding fields (gzip, then br) with 415; an HTTP/1.0 request with chunks with 400 (HTTP/1.0
// has no chunks); an HTTP/1.0 request that asks for "keep-alive, close" is answered "Connection:
// close" and the connection closed; one that asks for keep-alive is told whether the connection stays:
// "Connection: keep-alive", and then a second request on it is answered, or "Connection: close" and
// the connection closed; and a text body of 5,000 "-" is taken by the payload log (200).
Verdict httpEdges(Gateway& gateway, Clock::time_point deadline) {
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  const std::string host = "Host: " + to.address + ":" + std::to_string(to.port) + "\r\n";
  const std::string log = std::string(kBase) + std::string(kPayloadLogRoute);
  const std::string gzipped = bytesOf(gzipText(R"({"message":"small"})", 0));
  struct Edge {
    std::string what;
    std::string request;
    int status;
    bool closes;     // the connection is closed after the reply
    bool saysClose;  // and the reply says "Connection: close"
  };
  const Edge edges[] = {
      {"Transfer-Encoding \"gzip, chunked\"",
       "POST " + log + " HTTP/1.1\r\n" + host +
           "Content-Type: application/json\r\nTransfer-Encoding: gzip, chunked\r\n\r\n" +
           printed("%zx\r\n", gzipped.size()) + gzipped + "\r\n0\r\n\r\n",
       501, true, false},
      {"Content-Encoding gzip, then a second Content-Encoding br",
       "POST " + log + " HTTP/1.1\r\n" + host +
           "Content-Type: application/json\r\nContent-Encoding: gzip\r\nContent-Encoding: br\r\nContent-Length: " +
           std::to_string(gzipped.size()) + "\r\n\r\n" + gzipped,
       415, false, false},
      {"HTTP/1.0 with Transfer-Encoding: chunked",
       "POST " + log + " HTTP/1.0\r\n" + host +
           "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n",
       400, false, false},
      {"an HTTP/1.0 GET asking for \"keep-alive, close\"",
       "GET " + std::string(kBase) + std::string(kApplicantRoute) + " HTTP/1.0\r\n" + host + "Authorization: Bearer " +
           *token + "\r\nConnection: keep-alive, close\r\n\r\n",
       200, true, true},
      {"a text body of 5,000 \"-\" to the payload log",
       "POST " + log + " HTTP/1.1\r\n" + host + "Content-Type: text/plain\r\nContent-Length: 5000\r\n\r\n" +
           std::string(5000, '-'),
       200, false, false},
  };
  std::string separator;
  for (const Edge& edge : edges) {
    // One that closes is watched for its close for patience() after the reply.
    const auto replies =
        rawExchange(to, edge.request, edge.closes ? patience() : 0s, std::min(deadline, Clock::now() + patience()));
    const std::string connection = replies.firstField("Connection").value_or("");
    std::string lower = connection;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool ok = replies.firstStatus == edge.status && replies.firstAfter && (!edge.closes || replies.closed) &&
                    (!edge.saysClose || lower == "close");
    if (!ok) verdict.fail();
    verdict << separator + edge.what + ": " +
                   (replies.firstStatus != 0 ? std::to_string(replies.firstStatus)
                                             : (replies.failure.empty() ? "no reply" : replies.failure));
    if (edge.saysClose) verdict << " with Connection: " + (connection.empty() ? "(none)" : connection);
    if (edge.closes) verdict << (replies.closed ? ", closed" : ", left open");
    verdict << printed(" (expected %d%s%s)", edge.status, edge.saysClose ? " with Connection: close" : "",
                       edge.closes ? ", closed" : "");
    separator = "; ";
  }
  {
    const std::string get = "GET " + std::string(kBase) + std::string(kApplicantRoute) + " HTTP/1.0\r\n" + host +
                            "Authorization: Bearer " + *token + "\r\nConnection: keep-alive\r\n\r\n";
    const auto until = std::min(deadline, Clock::now() + patience());
    std::string failure;
    const int sock = connectTo(to, until, failure);
    // Reads one reply on `sock`: whole or not, and whether the connection ended.
    const auto readReply = [&](ReplyReader& reply, bool& ended) {
      std::array<char, 16 * 1024> in;
      while (!reply.whole() && !ended) {
        pollfd entry{.fd = sock, .events = POLLIN, .revents = 0};
        const int ready = poll(&entry, 1, millisecondsUntil(until));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return;
        const ssize_t got = recv(sock, in.data(), in.size(), 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) {
          ended = true;
          reply.ended();
        } else if (!reply.take(in.data(), static_cast<std::size_t>(got))) {
          return;
        }
      }
    };
    std::string outcome;
    bool ok = false;
    if (sock < 0) {
      outcome = failure;
    } else if (!sendAll(sock, get, until)) {
      outcome = "the request could not be sent";
    } else {
      ReplyReader first;
      bool ended = false;
      readReply(first, ended);
      const std::string connection = first.field("Connection").value_or("(none)");
      std::string lower = connection;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      outcome = first.began() ? std::to_string(first.status()) + " with Connection: " + connection : "no reply";
      if (first.whole() && first.status() == 200 && lower == "keep-alive" && !ended) {
        ReplyReader second;
        if (sendAll(sock, get, until)) readReply(second, ended);
        ok = second.whole() && second.status() == 200;
        outcome += ", then on it " + (second.began() ? std::to_string(second.status()) : std::string("no reply"));
      } else if (first.whole() && first.status() == 200 && lower == "close") {
        // The connection is watched for its close.
        std::array<char, 1024> in;
        while (!ended) {
          pollfd entry{.fd = sock, .events = POLLIN, .revents = 0};
          const int ready = poll(&entry, 1, millisecondsUntil(std::min(until, Clock::now() + patience())));
          if (ready < 0 && errno == EINTR) continue;
          if (ready <= 0) break;
          ended = recv(sock, in.data(), in.size(), 0) <= 0;
        }
        ok = ended;
        outcome += ended ? ", closed" : ", left open";
      }
    }
    if (sock >= 0) close(sock);
    if (!ok) verdict.fail();
    verdict << "; an HTTP/1.0 GET asking for keep-alive: " + outcome +
                   " (expected Connection: keep-alive and a second answer, or Connection: close and closed)";
  }
  return verdict;
}

}  // namespace gateway_load
