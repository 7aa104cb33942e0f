// The checks of the record a gateway keeps with --record.
#include "gateway_load/bodies.h"
#include "gateway_load/checks.h"
#include "gateway_load/clients.h"
#include "gateway_load/head_clients.h"
#include "gateway_load/record.h"
#include "gateway_load/report.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace gateway_load {

namespace {

// The size of a file, or 0.
std::uint64_t fileSize(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return error ? 0 : size;
}

}  // namespace

// A gateway recording its requests (--record) takes a body of 100 MiB of 0x01 bytes (written to the
// record as Base64) to the payload log while another client makes small requests every 250 ms: the
// body served (200), each small request answered (200; within 5 s with --strict) until the body's
// line is written, the peak under 600 MB.
Verdict recordEscapes(Gateway& gateway, Clock::time_point deadline) {
  constexpr std::uint64_t kLength = 100 * kMiB;
  constexpr auto kBound = 5s;
  constexpr auto kPace = 250ms;
  constexpr int kMostRequests = 400;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token || !gateway.recordFile()) return verdict;
  const std::string record = *gateway.recordFile();
  Exchange large;
  std::atomic<bool> answered{false};
  Tally tally;
  int requests = 0, served = 0;
  Clock::duration slowest{};
  {
    std::jthread sender([&] {
      Body body;
      body.add(std::string(kMiB, '\x01'), kLength / kMiB);
      const auto head =
          requestHead("POST", kPayloadLogRoute, to, "", "Content-Type: application/json\r\n", body.length());
      large = exchange(to, head, std::move(body), deadline);
      answered = true;
    });
    // Small requests until the large body is answered and its line written. The lines are written in
    // the order their requests were answered, and the body's was queued before its reply: once it
    // was answered, no line queued means its line is written.
    for (auto next = Clock::now(); requests < kMostRequests && Clock::now() < deadline; next += kPace) {
      std::this_thread::sleep_until(next);
      if (answered) {
        std::string failure;
        const auto counts = gateway.counts(Clock::now() + patience(), failure);
        if (!counts) {
          verdict.fail();
          verdict << failure + "; ";
          break;
        }
        if (counts->linesQueued == 0) break;
      }
      Body none;
      const auto reply =
          exchange(to, requestHead("GET", kApplicantRoute, to, *token, "", std::nullopt), std::move(none), deadline);
      ++requests;
      slowest = std::max(slowest, reply.took);
      tally.add(reply.outcome());
      if (reply.status == 200 && reply.whole) ++served;
    }
  }
  if (large.status != 200 || !large.whole || served != requests || requests == 0) verdict.fail();
  verdict << printed("a body of 100 MiB of 0x01 bytes: %s", large.outcome().c_str());
  if (large.status != 0) verdict << printed(" in %.1f s", seconds(large.took));
  verdict << printed("; beside it %d small requests, %d answered 200 (replies %s; slowest ", requests, served,
                     tally.text().c_str()) +
                 verdict.time(slowest, kBound) + "); record " + mb(fileSize(record));
  reportPeak(verdict, gateway, 600 * kMB);
  return verdict;
}

// A gateway recording its requests to a file that cannot grow past 1 MiB (RLIMIT_FSIZE, SIGXFSZ
// ignored) takes three small POSTs, one of 2 MiB whose line cannot be written whole, and three
// small POSTs more: each served (200); every line of the record but the failed one JSON, each small
// request's line there whole; and the failure said on standard error (where nothing was said before
// it).
Verdict recordAfterFailedWrite(Gateway& gateway, Clock::time_point deadline) {
  Verdict verdict;
  const Endpoint to = gateway.plain();
  if (!gateway.recordFile() || !gateway.errorFile()) return verdict;
  const std::string json = "Content-Type: application/json\r\n";
  Tally tally;
  int served = 0, requests = 0;
  auto post = [&](Body body) {
    const auto reply = exchange(to, requestHead("POST", kPayloadLogRoute, to, "", json, body.length()), std::move(body),
                                std::min(deadline, Clock::now() + patience()));
    ++requests;
    tally.add(reply.outcome());
    if (reply.status == 200 && reply.whole) ++served;
  };
  std::vector<std::string> marks;
  auto postSmall = [&](const std::string& mark) {
    marks.push_back(mark);
    Body body;
    body.add(R"({"message":")" + mark + "\"}");
    post(std::move(body));
  };
  // What the gateway said on standard error before and after the failed write.
  const auto errorText = [&] {
    std::ifstream in(*gateway.errorFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (const char* mark : {"before-1", "before-2", "before-3"}) postSmall(mark);
  const std::size_t saidBefore = errorText().size();
  post(payloadOfLength(2 * kMiB));
  for (const char* mark : {"after-1", "after-2", "after-3"}) postSmall(mark);

  const auto readRecord = [&] {
    std::ifstream in(*gateway.recordFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // Every request's line written or given up; a failure is said on standard error before that.
  awaitRecord(verdict, gateway, static_cast<std::uint64_t>(requests));
  const std::string record = readRecord();
  int lines = 0, notJson = 0;
  std::vector<bool> found(marks.size());
  for (std::size_t at = 0; at < record.size();) {
    std::size_t end = record.find('\n', at);
    const bool ended = end != std::string::npos;
    if (!ended) end = record.size();
    const std::string_view line(record.data() + at, end - at);
    at = end + 1;
    ++lines;
    if (!ended || !nlohmann::json::accept(line)) {
      ++notJson;
      continue;
    }
    for (std::size_t i = 0; i < marks.size(); ++i) found[i] = found[i] || line.find(marks[i]) != std::string_view::npos;
  }
  const auto missing = static_cast<int>(std::ranges::count(found, false));
  const std::uint64_t nulBytes = std::ranges::count(record, '\0');
  // Its first line since the failed write.
  std::string said = errorText();
  said = said.size() > saidBefore ? said.substr(saidBefore, said.find('\n', saidBefore) - saidBefore) : "";
  if (served != requests || notJson > 1 || missing > 0 || said.empty()) verdict.fail();
  verdict << printed(
      "record limited to 1 MiB: 3 small POSTs, one of 2 MiB, 3 small POSTs: replies %s (expected 200 each); "
      "record of %zu bytes in %d lines, %d not JSON (at most the failed one), %d NUL bytes, %d of %zu small "
      "requests' lines missing; standard error after the failed write: ",
      tally.text().c_str(), record.size(), lines, notJson, static_cast<int>(nulBytes), missing, marks.size());
  verdict << (said.empty() ? std::string("nothing") : "\"" + said.substr(0, 160) + "\"");
  return verdict;
}

// A gateway recording its requests (--record): 64 keep-alive clients each sending GETs with a
// session token in heads of 57 KiB, the next once the last is answered, for 20 s: each head answered
// (200, or 503 with Retry-After), the peak under 700 MB; then, the gateway ended by SIGTERM (within
// 5 s with --strict), every line of its record JSON, and a line for each request served but those the
// stop could not wait for, which it says it gave up (a time: held to none with --strict).
Verdict recordHeads(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kClients = 64;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token || !gateway.recordFile()) return verdict;
  std::vector<std::string> heads;
  for (std::string& head : largeHeads(to, *token)) {
    if (head.size() > 57 * 1024 - 1024 && head.size() <= 57 * 1024) heads.push_back(std::move(head));
  }
  HeadClients clients(to, heads, kClients, 1ms, false);
  const auto figures = clients.run(std::min(deadline, Clock::now() + 20s), patience());
  if (figures.clientsServed != kClients || !figures.others.empty() || figures.unanswered > 0) verdict.fail();
  verdict.late(figures.late);
  verdict << "heads of 57 KiB in turn: " + headFigures(figures) +
                 printed(", %d unanswered at the close", figures.unanswered);
  reportPeak(verdict, gateway, 700 * kMB);
  const std::string ended = gateway.stop();
  if (!ended.empty()) {
    verdict.fail();
    verdict << "; the gateway " + ended;
    return verdict;
  }
  verdict << "; ended " + verdict.time(gateway.stopTook(), 5s) + " after SIGTERM";
  std::ifstream in(*gateway.recordFile(), std::ios::binary);
  std::string line;
  int lines = 0, notJson = 0;
  while (std::getline(in, line)) {
    ++lines;
    if (!nlohmann::json::accept(line)) ++notJson;
  }
  // Lines the stop could not wait for are given up, said on standard error: a time.
  const int missing = std::max(0, figures.served + 1 - lines);
  const int givenUp = gateway.errorFile() ? linesGivenUp(*gateway.errorFile()) : 0;
  if (notJson > 0 || missing > givenUp) verdict.fail();
  verdict.late(missing > 0 ? 1 : 0);
  verdict << printed("; record: %d lines (%d requests served, and the token's), %d not JSON; %s", lines, figures.served,
                     notJson, mb(fileSize(*gateway.recordFile())).c_str());
  if (givenUp > 0) verdict << printed("; %d lines given up at the stop, as it said", givenUp);
  return verdict;
}

// A gateway recording its requests (--record) takes a body of 100 MiB of 0x01 bytes to the payload
// log and is sent SIGTERM once it answered, the body's line still to be written (a line of some
// 133 MiB as Base64): it ends (within 10 s with --strict; never ending fails either way), the line
// whole and every byte of the body kept, as Base64 (or, only by default, the line given up at the
// stop, as the gateway says on standard error: a time).
Verdict stopWithLineQueued(Gateway& gateway, Clock::time_point deadline) {
  constexpr std::uint64_t kLength = 100 * kMiB;
  constexpr auto kBound = 10s;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  if (!gateway.recordFile()) return verdict;
  Body body;
  body.add(std::string(kMiB, '\x01'), kLength / kMiB);
  const auto reply =
      exchange(to, requestHead("POST", kPayloadLogRoute, to, "", "Content-Type: application/json\r\n", kLength),
               std::move(body), deadline);
  if (reply.status != 200 || !reply.whole) verdict.fail();
  verdict << printed("a body of 100 MiB of 0x01 bytes: %s in %.1f s (expected 200)", reply.outcome().c_str(),
                     seconds(reply.took));
  // Its line is queued once it is answered; the stop comes at once, while the line is still to be
  // written, unless the gateway wrote it first.
  std::string failure;
  const auto counts = gateway.counts(Clock::now() + patience(), failure);
  if (!counts) {
    verdict.fail();
    verdict << "; " + failure;
    return verdict;
  }
  verdict << (counts->linesQueued > 0 ? "; its line still to be written" : "; its line written already");
  const std::string ended = gateway.stop();
  if (!ended.empty()) {
    verdict.fail();
    verdict << "; then SIGTERM: the gateway " + ended;
    return verdict;
  }
  verdict << "; then SIGTERM: ended " + verdict.time(gateway.stopTook(), kBound) + " after it";
  const auto record = readLargeBody(
      *gateway.recordFile(), kPayloadLogRoute, kLength,
      [](std::string_view bytes, std::uint64_t) { return bytes.find_first_not_of('\x01') == std::string_view::npos; });
  // Control bytes are no text: the record keeps such a body as Base64. A line the stop could not
  // wait for is given up, said on standard error: a time.
  const bool base64 = record.keptAs == "base64";
  const bool givenUp = !record.found && gateway.errorFile() && linesGivenUp(*gateway.errorFile()) > 0;
  verdict.late(givenUp ? 1 : 0);
  if ((!record.found && !givenUp) || (record.found && (!record.same || !base64)) || record.notJson > 0) {
    verdict.fail();
  }
  verdict << printed("; record: %d lines, %d not JSON or not whole; ", record.lines, record.notJson);
  if (!record.found) {
    verdict << (givenUp ? "its line given up at the stop, as the gateway said" : "no line of the body");
  } else {
    verdict << printed("its body kept as %s%s, %.1f MiB once decoded, %s", record.keptAs.c_str(),
                       base64 ? "" : " (NOT as Base64)", static_cast<double>(record.keptLength) / kMiB,
                       record.same ? "every byte as sent" : "NOT the bytes sent");
  }
  return verdict;
}

// A gateway recording its requests (--record) takes, to the payload log, a body of every byte value
// from 0 to 255 and the JSON text {"customerId":…,"customerId":…} whose one key comes twice: the
// record keeps every byte of each (the first as Base64; the second as its text, since a JSON value
// keeps one member of a repeated key).
Verdict recordedBodies(Gateway& gateway, Clock::time_point deadline) {
  Verdict verdict;
  const Endpoint to = gateway.plain();
  if (!gateway.recordFile()) return verdict;
  std::string everyByte;
  for (int value = 0; value < 256; ++value) everyByte.push_back(static_cast<char>(value));
  struct Case {
    const char* what;
    const char* query;
    const char* type;
    std::string body;
    std::string keptAs;
  };
  // The first member's value stands for what a client may send and must not be lost or shown.
  const Case cases[] = {
      {"a body of every byte value", "case=every-byte", "application/octet-stream", everyByte, "Base64"},
      {"a JSON text whose key comes twice", "case=repeated-key", "application/json",
       R"({"customerId":"SECRET-FIRST","customerId":"B"})", "a text"},
  };
  for (const Case& c : cases) {
    const std::string target = std::string(kBase) + std::string(kPayloadLogRoute) + "?" + c.query;
    const auto reply = exchange(
        to, requestHeadFor("POST", target, to, "", "Content-Type: " + std::string(c.type) + "\r\n", c.body.size()),
        std::move(Body().add(c.body)), std::min(deadline, Clock::now() + patience()));
    if (reply.status == 0 || !reply.whole) verdict.fail();
    verdict << printed("%s: %s; ", c.what, reply.outcome().c_str());
  }
  if (!awaitRecord(verdict, gateway, std::size(cases))) return verdict;
  const auto lines = recordLines(*gateway.recordFile());
  std::string separator = "record: ";
  for (const Case& c : cases) {
    const nlohmann::json* line = lineWithQuery(lines, c.query);
    const auto kept = line != nullptr ? recordedBodyBytes(*line) : std::nullopt;
    const bool same = kept && *kept == c.body;
    std::string how = "no line";
    if (line != nullptr) {
      const auto body = line->find("body");
      const bool base64 = line->contains(kBodyEncodingMember) && (*line)[kBodyEncodingMember] == kBase64;
      how = body == line->end() || body->is_null() ? "no body"
            : !body->is_string()                   ? "a JSON value"
            : base64                               ? "Base64"
                                                   : "a text";
    }
    if (!same || how != c.keptAs) verdict.fail();
    const std::string found = same   ? "every byte as sent"
                              : kept ? printed("%zu bytes, NOT those sent", kept->size())
                                     : std::string("its bytes NOT there");
    verdict << separator +
                   printed("%s kept as %s%s, ", c.what, how.c_str(),
                           how == c.keptAs ? "" : (" (NOT as " + c.keptAs + ")").c_str()) +
                   found;
    separator = "; ";
  }
  return verdict;
}

}  // namespace gateway_load
