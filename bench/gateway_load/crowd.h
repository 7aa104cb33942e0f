// Crowds of connections that hold a place in the gateway while sending little or nothing, and
// normal GETs sent beside them.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "gateway_load/common.h"
#include "gateway_load/report.h"

namespace gateway_load {

// A flag that threads wait for, up to a deadline.
class Signal {
 public:
  void set() {
    {
      std::lock_guard lock(mutex_);
      set_ = true;
    }
    changed_.notify_all();
  }
  // Whether it was set by `deadline`.
  bool waitUntil(Clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, deadline, [&] { return set_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool set_ = false;
};

// What ended a connection, from the first bytes the gateway sent on it: "408", or how it closed.
std::string endingOf(std::string_view received, bool reset);

// `size` connections to a port that each send `opening` once connected and then nothing more, each
// opened again when the gateway ends it (unless `reopen` is false), until stop(); a thread of its own
// drives them.
class Crowd {
 public:
  Crowd(const Endpoint& to, int size, std::string opening, bool reopen = true)
      : to_(to), opening_(std::move(opening)), reopen_(reopen), slots_(static_cast<std::size_t>(size)) {
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    begin_ = Clock::now();
    thread_ = std::thread([this] { run(); });
  }
  ~Crowd() {
    stop();
    if (epoll_ >= 0) close(epoll_);
    if (wake_ >= 0) close(wake_);
  }
  Crowd(const Crowd&) = delete;
  Crowd& operator=(const Crowd&) = delete;

  // Waits until all of them are open at once, by `deadline`: whether they were.
  bool waitAllOpen(Clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, deadline, [&] { return allOpenAfter_.has_value() || ended_; }) &&
           allOpenAfter_.has_value();
  }

  // Waits until the gateway has ended each of them (or it could not be opened), by `deadline`: whether
  // it did. For a crowd that is not opened again.
  bool waitAllEnded(Clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, deadline, [&] { return done_ == static_cast<int>(slots_.size()) || ended_; }) &&
           done_ == static_cast<int>(slots_.size());
  }

  // Waits until the gateway has ended `count` of them (or those opened again), by `deadline`: whether
  // it did.
  bool waitEndings(int count, Clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, deadline, [&] { return endingCount_ >= count || ended_; }) &&
           endingCount_ >= count;
  }

  // Closes them all and ends the thread.
  void stop() {
    if (!thread_.joinable()) return;
    // The thread wakes on the counter; adding 1 to it cannot fail.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t added = write(wake_, &one, sizeof one);
    thread_.join();
    for (Slot& slot : slots_) {
      if (slot.sock >= 0) close(slot.sock);
      slot.sock = -1;
    }
  }

  // "320 open after 0.1 s (opened 960 times; ended by the gateway: 408 x640)".
  std::string figures() const {
    std::lock_guard lock(mutex_);
    std::string text =
        std::to_string(slots_.size()) + (allOpenAfter_ ? printed(" open after %.1f s", seconds(*allOpenAfter_))
                                                       : printed(" asked for, at most %d open at once", mostOpen_));
    text += printed(" (opened %d times", opened_);
    if (!endings_.empty()) text += "; ended by the gateway: " + endings_.text();
    if (!failures_.empty()) text += "; not opened: " + failures_.text();
    if (!failure_.empty()) text += "; " + failure_;
    return text + ")";
  }

 private:
  struct Slot {
    int sock = -1;
    bool open = false;
    std::string received;  // the first bytes of a reply
  };

  void connectSlot(std::size_t index) {
    Slot& slot = slots_[index];
    slot = Slot();
    slot.sock = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (slot.sock < 0) {
      const int error = errno;
      std::lock_guard lock(mutex_);
      failure_ = std::string("socket: ") + std::strerror(error);
      finishedLocked();
      return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(to_.port));
    inet_pton(AF_INET, to_.address.c_str(), &address.sin_addr);
    if (connect(slot.sock, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
      const int error = errno;
      std::lock_guard lock(mutex_);
      failure_ = std::string("connect: ") + std::strerror(error);
      close(slot.sock);
      slot.sock = -1;
      finishedLocked();
      return;
    }
    epoll_event event{.events = EPOLLOUT, .data = {.u64 = index}};
    epoll_ctl(epoll_, EPOLL_CTL_ADD, slot.sock, &event);
  }

  // The connection at `index` ended; one the gateway had taken is opened again.
  void ended(std::size_t index, bool reset, int connectError = 0) {
    Slot& slot = slots_[index];
    const bool wasOpen = slot.open;
    {
      std::lock_guard lock(mutex_);
      if (wasOpen) {
        --open_;
        ++endingCount_;
        changed_.notify_all();
        endings_.add(endingOf(slot.received, reset));
      } else {
        failures_.add(std::string("connect: ") + std::strerror(connectError != 0 ? connectError : ECONNRESET));
      }
      if (!wasOpen || !reopen_) finishedLocked();
    }
    close(slot.sock);
    slot.sock = -1;
    if (wasOpen && reopen_) connectSlot(index);
  }

  // A connection is done with: ended and not to be opened again.
  void finishedLocked() {
    ++done_;
    changed_.notify_all();
  }

  void run() {
    for (std::size_t i = 0; i < slots_.size(); ++i) connectSlot(i);
    epoll_event wakeEvent{.events = EPOLLIN, .data = {.u64 = slots_.size()}};
    epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &wakeEvent);
    std::vector<epoll_event> events(1024);
    std::array<char, 4096> in;
    for (;;) {
      const int count = epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), -1);
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) break;
      bool stopping = false;
      for (int i = 0; i < count; ++i) {
        const std::size_t index = events[i].data.u64;
        if (index == slots_.size()) {
          stopping = true;
          continue;
        }
        Slot& slot = slots_[index];
        if (slot.sock < 0) continue;
        if (!slot.open) {
          int error = 0;
          socklen_t length = sizeof error;
          getsockopt(slot.sock, SOL_SOCKET, SO_ERROR, &error, &length);
          if (error != 0 || (events[i].events & (EPOLLERR | EPOLLHUP)) != 0) {
            ended(index, true, error);
            continue;
          }
          slot.open = true;
          if (!opening_.empty()) ::send(slot.sock, opening_.data(), opening_.size(), MSG_NOSIGNAL);
          epoll_event event{.events = EPOLLIN | EPOLLRDHUP, .data = {.u64 = index}};
          epoll_ctl(epoll_, EPOLL_CTL_MOD, slot.sock, &event);
          std::lock_guard lock(mutex_);
          ++opened_;
          mostOpen_ = std::max(mostOpen_, ++open_);
          if (open_ == static_cast<int>(slots_.size()) && !allOpenAfter_) {
            allOpenAfter_ = Clock::now() - begin_;
            changed_.notify_all();
          }
          continue;
        }
        const ssize_t got = recv(slot.sock, in.data(), in.size(), 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) {
          ended(index, got < 0);
          continue;
        }
        slot.received.append(in.data(), std::min<std::size_t>(static_cast<std::size_t>(got), 64));
      }
      if (stopping) break;
    }
    std::lock_guard lock(mutex_);
    ended_ = true;
    changed_.notify_all();
  }

  Endpoint to_;
  std::string opening_;
  bool reopen_;
  std::vector<Slot> slots_;
  int epoll_ = -1;
  int wake_ = -1;
  Clock::time_point begin_;
  std::thread thread_;
  mutable std::mutex mutex_;  // guards what follows
  std::condition_variable changed_;
  int open_ = 0, mostOpen_ = 0, opened_ = 0, done_ = 0, endingCount_ = 0;
  std::optional<Clock::duration> allOpenAfter_;
  Tally endings_;
  Tally failures_;
  std::string failure_;
  bool ended_ = false;
};

// What came of normal GETs sent beside a crowd.
struct Probes {
  int sent = 0, answered = 0;
  // Sent again: the gateway ended them after waiting its time for this program (a head or a TLS
  // handshake not sent whole within kGatewayTime on a busy machine), a time.
  int late = 0;
  Clock::duration slowest{};
  Tally tally;

  // "3 of 3 GETs answered 200 (slowest 0.01 s)": the check fails unless each was answered 200; the
  // slowest is held to `bound` with --strict.
  void report(Verdict& verdict, std::string_view what, Clock::duration bound) const {
    if (sent == 0 || answered != sent) verdict.fail();
    verdict << printed("%d of %d %s answered 200 (slowest ", answered, sent, std::string(what).c_str()) +
                   verdict.time(slowest, bound);
    if (answered != sent) verdict << "; replies " + tally.text();
    verdict << verdict.sentAgain(late);
    verdict << ")";
  }
};

// Sends `get` (a normal GET on a new connection, given a deadline) one after another, one every
// `every`, from now until `end` (at least once), each waiting up to patience() for its reply; one
// that the gateway ended after waiting its time for this program is sent again.
Probes probe(const std::function<Exchange(Clock::time_point)>& get, Clock::time_point end, Clock::duration every);

// As probe(), `count` GETs one after another.
Probes probeTimes(const std::function<Exchange(Clock::time_point)>& get, int count);

// As probe(), from now until `stop` is set (at least once); `begun` counts the GETs as each begins.
Probes probeUntil(const std::function<Exchange(Clock::time_point)>& get, const std::atomic<bool>& stop,
                  Clock::duration every, std::atomic<int>* begun = nullptr);

}  // namespace gateway_load
