// The checks of replies: large replies that clients do not read, and requests under way (a download
// read slowly, a reply waiting out a delay, an upload) while idle connections arrive past the
// gateway's bound.
#include "gateway_load/bodies.h"
#include "gateway_load/checks.h"
#include "gateway_load/clients.h"
#include "gateway_load/crowd.h"
#include "gateway_load/record.h"
#include "gateway_load/report.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace gateway_load {

namespace {

constexpr std::string_view kPhotoRoute = "/onboarding/Image/GetNationalIdPhotoImage";
// The photo of the photo_huge scenario: 16 bytes 720,896 times.
constexpr std::uint64_t kPhotoLength = 16 * 720896;

// A connection whose receive buffer is small, so that a reply not read stays with its sender.
int connectSmall(const Endpoint& to, Clock::time_point deadline, std::string& failure) {
  const int sock = connectTo(to, deadline, failure);
  if (sock < 0) return sock;
  const int size = 16 * 1024;
  setsockopt(sock, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
  return sock;
}

}  // namespace

// 120 clients each asking for the 11 MiB national-ID photo of the shipped photo_huge scenario and
// reading none of it, and GETs beside them from the first request on, until the gateway has made
// what replies it would: each GET answered 200 (within 1 s with --strict), the peak under 700 MB.
Verdict unreadReplies(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kClients = 120;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  const std::string get = requestHead("GET", kPhotoRoute, to, *token, "", std::nullopt);
  std::vector<int> socks;
  Tally failures;
  std::atomic<bool> settled{false};
  std::atomic<int> begun{0};
  Probes probes;
  {
    std::jthread probing([&] { probes = probeUntil(plainGet(to, *token), settled, 250ms, &begun); });
    for (int i = 0; i < kClients; ++i) {
      std::string failure;
      const int sock = connectSmall(to, std::min(deadline, Clock::now() + patience()), failure);
      if (sock < 0) {
        failures.add(failure);
        continue;
      }
      socks.push_back(sock);
      if (!sendAll(sock, get, deadline)) failures.add("not sent whole");
    }
    // Every photo request handled (its reply written, being written, waiting for room or refused):
    // of the handlers returned, the token's, the photos' and the GETs begun by the time the counts
    // came (read after them: a GET is handled only once begun).
    awaitState(verdict, gateway, "handled each request", [&](const Counts& counts) {
      return counts.handling == 0 && counts.handled >= static_cast<std::uint64_t>(1 + kClients + begun.load());
    });
    settled = true;
  }
  // What each connection met: a reply's status line, or nothing yet.
  Tally met;
  for (const int sock : socks) {
    std::array<char, 64> in{};
    const ssize_t got = recv(sock, in.data(), in.size(), MSG_DONTWAIT);
    met.add(got > 12 ? std::string(in.data() + 9, 3) : got == 0 ? "closed" : "nothing");
    close(sock);
  }
  if (static_cast<int>(socks.size()) != kClients || !failures.empty()) verdict.fail();
  verdict << printed("%d clients asking for the 11 MiB photo, reading none of it (replies begun: %s)",
                     static_cast<int>(socks.size()), met.text().c_str());
  if (!failures.empty()) verdict << "; " + failures.text();
  verdict << "; beside them, from their first request on, ";
  probes.report(verdict, "GETs", 1s);
  reportPeak(verdict, gateway, 700 * kMB);
  return verdict;
}

// A gateway recording its requests (--record) serving the 11 MiB photo of photo_huge: 50 clients ask
// for it, each with a query of its own, and read none of it. Each client's status (a 200 begun, a 503
// instead, or none while its reply waits for room, after which the client goes) is the one its line
// in the record says (0 for none).
Verdict unreadRepliesRecorded(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kClients = 50;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  if (!gateway.recordFile()) return verdict;
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  std::vector<int> socks(kClients, -1);
  Tally failures;
  for (int i = 0; i < kClients; ++i) {
    std::string failure;
    socks[i] = connectSmall(to, std::min(deadline, Clock::now() + patience()), failure);
    const std::string get =
        requestHeadFor("GET", std::string(kBase) + std::string(kPhotoRoute) + "?client=" + std::to_string(i), to,
                       *token, "", std::nullopt);
    if (socks[i] < 0) {
      failures.add(failure);
    } else if (!sendAll(socks[i], get, deadline)) {
      failures.add("not sent whole");
    }
  }
  // The gateway handles each request: its reply is written (the client sees it begin although it
  // reads none of it), refused (503 in its place) or waits for room, when the client sees nothing.
  const auto handled = awaitState(verdict, gateway, "handled each request", [](const Counts& counts) {
    return counts.handling == 0 && counts.handled >= 1 + kClients;
  });
  const int waiting = handled.last ? static_cast<int>(handled.last->repliesWaiting) : 0;
  // Each client's status, once every client whose reply is not waiting for room has seen its start.
  std::vector<int> statuses(kClients, 0);
  const auto until = std::min(deadline, Clock::now() + patience());
  for (int seen = 0; handled.reached;) {
    std::vector<pollfd> entries;
    seen = 0;
    for (int i = 0; i < kClients; ++i) {
      if (socks[i] >= 0 && statuses[i] == 0) statuses[i] = statusBegun(socks[i], Clock::now());
      if (statuses[i] != 0) ++seen;
      if (socks[i] >= 0 && statuses[i] == 0) entries.push_back({.fd = socks[i], .events = POLLIN, .revents = 0});
    }
    if (seen >= kClients - waiting || entries.empty() || Clock::now() >= until) break;
    poll(entries.data(), entries.size(), millisecondsUntil(until));
  }
  // The clients whose replies wait go, having got none: the gateway, seeing them gone, records that.
  for (int& sock : socks) {
    if (sock >= 0) close(sock);
    sock = -1;
  }
  awaitRecord(verdict, gateway, kClients + 1);
  const auto lines = recordLines(*gateway.recordFile());
  Tally clients, recorded, differing;
  for (int i = 0; i < kClients; ++i) {
    const nlohmann::json* line = lineWithQuery(lines, "client=" + std::to_string(i));
    const int lineStatus = line != nullptr && line->contains("status") && (*line)["status"].is_number_integer()
                               ? (*line)["status"].get<int>()
                               : -1;
    clients.add(statuses[i] != 0 ? std::to_string(statuses[i]) : "none (its reply waiting for room)");
    recorded.add(lineStatus >= 0 ? std::to_string(lineStatus) : "no line");
    if (lineStatus != statuses[i]) {
      differing.add(printed("%s, its line %s", statuses[i] != 0 ? std::to_string(statuses[i]).c_str() : "no reply",
                            lineStatus >= 0 ? std::to_string(lineStatus).c_str() : "missing"));
    }
  }
  if (!differing.empty() || !failures.empty()) verdict.fail();
  verdict << printed(
      "%d clients asking for the 11 MiB photo, reading none of it: they got %s; their record lines "
      "say %s; ",
      kClients, clients.text().c_str(), recorded.text().c_str());
  verdict << (differing.empty() ? std::string("each line the client's status")
                                : "NOT the client's status: " + differing.text());
  if (!failures.empty()) verdict << "; " + failures.text();
  reportPeak(verdict, gateway, std::nullopt);
  return verdict;
}

// A gateway whose limit of open files is 700 (some 444 connections at once) serving the shipped
// photo_stall scenario, whose photo comes after 120 s: 450 clients ask for the photo and close at
// once, each before its reply. The gateway lets them go (within 1 s of the last with --strict), and
// then new clients, one after another, are each served (200; within 1 s with --strict).
Verdict closedWhileDelayed(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kClosing = 450;
  constexpr int kNew = 10;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  const std::string photo = requestHead("GET", kPhotoRoute, to, *token, "", std::nullopt);
  Tally failures;
  for (int i = 0; i < kClosing; ++i) {
    std::string failure;
    const int sock = connectTo(to, std::min(deadline, Clock::now() + patience()), failure);
    if (sock < 0) {
      failures.add(failure);
      continue;
    }
    if (!sendAll(sock, photo, deadline)) failures.add("not sent whole");
    close(sock);
  }
  // The gateway sees them gone and lets their requests go, delays and all.
  const auto letGo = awaitState(verdict, gateway, "let the closed clients go", [](const Counts& counts) {
    return counts.connectionsOpen == 0 && counts.replies == 0 && counts.handling == 0;
  });
  const auto probes = probeTimes(plainGet(to, *token), kNew);
  if (!failures.empty()) verdict.fail();
  verdict << printed("%d clients asking for the photo of a 120 s delay, each closed at once", kClosing);
  if (!failures.empty()) verdict << " (" + failures.text() + ")";
  if (letGo.reached) verdict << ", let go " + verdict.time(letGo.took, 1s) + " after the last closed";
  verdict << "; then ";
  probes.report(verdict, "new clients' GETs", 1s);
  reportPeak(verdict, gateway, std::nullopt);
  return verdict;
}

// A gateway whose limit of open files is 1,024 (768 connections at once): a download of the 11 MiB
// photo read slowly, a reply waiting out a scenario's delay of 6 s and an upload of 30 MiB sent
// slowly, all under way (as the gateway says) when 950 idle connections arrive, each opened again
// when the gateway closes it; once the gateway has closed 950 of them to make room, the download and
// the upload go on at full speed. Each ends whole (200, the photo's every byte).
Verdict evictionUnderWay(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kIdle = 950;
  constexpr std::uint64_t kUpload = 30 * kMiB;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  const auto until = std::min(deadline, Clock::now() + 3 * patience());
  // Set once the gateway has closed kIdle of the crowd to make room; and as each request ends.
  std::atomic<bool> pressed{false};
  std::atomic<bool> downloadEnded{false}, delayedEnded{false}, uploadEnded{false};

  // The download: at most 32 KiB read every 20 ms (some 7 s for the photo) until the gateway has
  // made room, then the rest at once.
  std::uint64_t received = 0;
  ReplyReader photo;
  std::string downloadFailure;
  std::jthread download([&] {
    const int sock = connectSmall(to, until, downloadFailure);
    if (sock >= 0 && sendAll(sock, requestHead("GET", kPhotoRoute, to, *token, "", std::nullopt), until)) {
      std::vector<char> in(32 * 1024);
      bool ended = false;
      while (!photo.whole() && !ended) {
        pollfd entry{.fd = sock, .events = POLLIN, .revents = 0};
        const int ready = poll(&entry, 1, millisecondsUntil(until));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
          downloadFailure = "no more of it in time";
          break;
        }
        const ssize_t got = recv(sock, in.data(), in.size(), 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) {
          ended = true;
          photo.ended();
          break;
        }
        received += static_cast<std::uint64_t>(got);
        if (!photo.take(in.data(), static_cast<std::size_t>(got))) downloadFailure = "a reply that is no HTTP";
        if (!pressed) std::this_thread::sleep_for(20ms);
      }
    }
    if (sock >= 0) close(sock);
    downloadEnded = true;
  });

  Exchange delayed;
  std::jthread delayedThread([&] {
    Conversation conversation(to, until);
    conversation.send(requestHead("GET", "/Configuration/GetStepsConfiguration", to, *token, "", std::nullopt), Body(),
                      until);
    delayed = conversation.finish(until);
    delayedEnded = true;
  });

  Exchange upload;
  std::jthread uploadThread([&] {
    // The digits are made as they are sent, 10 ms a slice past the first MiB until the gateway has
    // made room.
    std::uint64_t made = 0;
    Body body;
    body.add(R"({"message":")").add(kUpload - 14, [&](char* out, std::size_t n) {
      std::memset(out, '7', n);
      made += n;
      if (made >= kMiB && !pressed) std::this_thread::sleep_for(10ms);
    });
    body.add(R"("})");
    Conversation conversation(to, until);
    conversation.send(requestHead("POST", kPayloadLogRoute, to, "", "Content-Type: application/json\r\n", kUpload),
                      std::move(body), until);
    upload = conversation.finish(until);
    uploadEnded = true;
  });

  // The crowd comes once all three are under way: the photo being written and the delayed reply in
  // its delay, the upload's bytes held.
  awaitState(verdict, gateway, "the three requests under way",
             [](const Counts& counts) { return counts.replies >= 2 && counts.bytesHeld >= kMiB; });
  Crowd crowd(to, kIdle, "");
  const bool madeRoom = crowd.waitEndings(kIdle, until);
  // What of the three was under way still once the gateway had made room.
  std::string done;
  if (downloadEnded) done += ", the download";
  if (delayedEnded) done += ", the delayed reply";
  if (uploadEnded) done += ", the upload";
  pressed = true;
  download.join();
  delayedThread.join();
  uploadThread.join();
  crowd.stop();

  const bool photoWhole = photo.whole() && photo.status() == 200 && received >= kPhotoLength;
  const bool delayedWhole = delayed.status == 200 && delayed.whole;
  const bool uploadWhole = upload.status == 200 && upload.whole;
  if (!photoWhole || !delayedWhole || !uploadWhole || !madeRoom) verdict.fail();
  verdict << "beside " + crowd.figures() +
                 (madeRoom ? printed(" (%d closed by the gateway%s)", kIdle,
                                     done.empty() ? " while all three were under way"
                                                  : (", after" + done.substr(1) + " had ended").c_str())
                           : printed(" (NOT %d closed by the gateway)", kIdle)) +
                 ": ";
  verdict << printed(
      "the 11 MiB photo read slowly: %s, %.1f MiB received%s",
      photo.began() ? (std::to_string(photo.status()) + (photo.whole() ? "" : " (cut)")).c_str() : "no reply",
      static_cast<double>(received) / kMiB, downloadFailure.empty() ? "" : (" (" + downloadFailure + ")").c_str());
  verdict << "; the delayed reply: " + delayed.outcome() + printed(" in %.1f s", seconds(delayed.took));
  verdict << printed("; the 30 MiB upload: %s (%.1f MiB sent)", upload.outcome().c_str(),
                     static_cast<double>(upload.sent) / kMiB);
  verdict << " (expected 200 and whole, each)";
  reportPeak(verdict, gateway, std::nullopt);
  return verdict;
}

}  // namespace gateway_load
