// The checks of replies: large replies that clients do not read, and requests under way (a download
// read slowly, a reply waiting out a delay, an upload) while idle connections arrive past the
// gateway's bound.
#include "gateway_load/bodies.h"
#include "gateway_load/checks.h"
#include "gateway_load/clients.h"
#include "gateway_load/crowd.h"
#include "gateway_load/report.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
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

// 100 clients each asking for the 11 MiB national-ID photo of the shipped photo_huge scenario and
// reading none of it: the peak under 700 MB once the gateway took in what it would, and a GET beside
// them answered 200 (within 1 s with --strict).
Verdict unreadReplies(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kClients = 100;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  const std::string get = requestHead("GET", kPhotoRoute, to, *token, "", std::nullopt);
  std::vector<int> socks;
  Tally failures;
  for (int i = 0; i < kClients; ++i) {
    std::string failure;
    const int sock = connectSmall(to, std::min(deadline, Clock::now() + kPatience), failure);
    if (sock < 0) {
      failures.add(failure);
      continue;
    }
    socks.push_back(sock);
    if (!sendAll(sock, get, deadline)) failures.add("not sent whole");
  }
  awaitSteadyMemory(gateway, kPatience);
  const auto probes = probe(plainGet(to, *token), std::min(deadline, Clock::now() + 2s), 1s);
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
  verdict << "; beside them ";
  probes.report(verdict, "GETs", 1s);
  reportPeak(verdict, gateway, 700 * kMB);
  return verdict;
}

// A gateway whose limit of open files is 1,024: a download of the 11 MiB photo read slowly, a reply
// waiting out a scenario's delay of 6 s and an upload of 30 MiB sent slowly (some 5 s), all under way while
// 950 idle connections arrive (each opened again when the gateway closes it): each ends whole (200,
// the photo's every byte).
Verdict evictionUnderWay(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kIdle = 950;
  constexpr std::uint64_t kUpload = 30 * kMiB;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  const auto token = checkToken(to, deadline, verdict);
  if (!token) return verdict;
  const auto until = std::min(deadline, Clock::now() + 3 * kPatience);
  std::latch underWay(3);

  // The download: at most 32 KiB read every 20 ms (some 7 s for the photo).
  std::uint64_t received = 0;
  ReplyReader photo;
  std::string downloadFailure;
  std::jthread download([&] {
    const int sock = connectSmall(to, until, downloadFailure);
    bool counted = false;
    const auto arrive = [&] {
      if (!std::exchange(counted, true)) underWay.count_down();
    };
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
        arrive();
        std::this_thread::sleep_for(20ms);
      }
    }
    arrive();
    if (sock >= 0) close(sock);
  });

  Exchange delayed;
  std::jthread delayedThread([&] {
    Conversation conversation(to, until);
    conversation.send(requestHead("GET", "/Configuration/GetStepsConfiguration", to, *token, "", std::nullopt), Body(),
                      until);
    underWay.count_down();
    delayed = conversation.finish(until);
  });

  Exchange upload;
  std::jthread uploadThread([&] {
    // The digits are made as they are sent, 10 ms a slice once the first MiB is out.
    std::uint64_t made = 0;
    bool counted = false;
    Body body;
    body.add(R"({"message":")").add(kUpload - 14, [&](char* out, std::size_t n) {
      std::memset(out, '7', n);
      made += n;
      if (made >= kMiB) {
        if (!std::exchange(counted, true)) underWay.count_down();
        std::this_thread::sleep_for(10ms);
      }
    });
    body.add(R"("})");
    Conversation conversation(to, until);
    conversation.send(requestHead("POST", kPayloadLogRoute, to, "", "Content-Type: application/json\r\n", kUpload),
                      std::move(body), until);
    if (!std::exchange(counted, true)) underWay.count_down();
    upload = conversation.finish(until);
  });

  underWay.wait();
  Crowd crowd(to, kIdle, "");
  crowd.waitAllOpen(std::min(until, Clock::now() + kPatience));
  download.join();
  delayedThread.join();
  uploadThread.join();
  crowd.stop();

  const bool photoWhole = photo.whole() && photo.status() == 200 && received >= kPhotoLength;
  const bool delayedWhole = delayed.status == 200 && delayed.whole;
  const bool uploadWhole = upload.status == 200 && upload.whole;
  if (!photoWhole || !delayedWhole || !uploadWhole) verdict.fail();
  verdict << "beside " + crowd.figures() + ": ";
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
