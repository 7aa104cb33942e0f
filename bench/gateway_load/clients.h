// Raw HTTP/1.1 clients on sockets of their own: a reply reader, one request on a connection of its
// own, raw request bytes, and one request over TLS.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gateway_load/bodies.h"
#include "gateway_load/common.h"

namespace gateway_load {

// Reads one reply from the bytes of its connection: the status line and fields, then the body by
// Content-Length, by chunks, or to the connection's end.
class ReplyReader {
 public:
  // Takes the connection's next bytes; false when they are no HTTP reply.
  bool take(const char* data, std::size_t size) {
    began_ = began_ || size > 0;
    while (size > 0 && !whole_) {
      if (!headDone_) {
        const std::size_t before = head_.size();
        head_.append(data, std::min<std::size_t>(size, kKeptReplyBytes));
        const std::size_t end = head_.find("\r\n\r\n");
        if (end == std::string::npos) {
          if (head_.size() >= kKeptReplyBytes) return false;
          return true;
        }
        const std::size_t used = end + 4 - before;
        head_.resize(end + 4);
        data += used;
        size -= used;
        if (!readHead()) return false;
        continue;
      }
      const std::size_t used = framing_ == Framing::chunked ? takeChunked(data, size) : takeBody(data, size);
      if (used == 0) return false;
      data += used;
      size -= used;
    }
    return true;
  }

  // The connection ended: a body that runs to the end is then whole.
  void ended() {
    if (headDone_ && framing_ == Framing::toClose) whole_ = true;
  }

  bool began() const { return began_; }
  bool whole() const { return whole_; }
  int status() const { return status_; }
  const std::string& body() const { return body_; }
  std::optional<std::string> field(std::string_view name) const {
    auto it = fields_.find(lower(name));
    if (it == fields_.end()) return std::nullopt;
    return it->second;
  }

 private:
  enum class Framing { length, chunked, toClose };
  enum class Chunk { size, data, dataEnd, trailer };

  static std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  }

  bool readHead() {
    headDone_ = true;
    if (!head_.starts_with("HTTP/1.") || head_.size() < 12) return false;
    status_ = std::atoi(head_.c_str() + 9);
    if (status_ < 100 || status_ > 599) return false;
    std::istringstream lines(head_);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const std::size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      std::string value = line.substr(colon + 1);
      value.erase(0, value.find_first_not_of(" \t"));
      fields_[lower(line.substr(0, colon))] = value;
    }
    if (status_ < 200 || status_ == 204 || status_ == 304) {
      // An interim reply comes before the final one; these have no body.
      if (status_ < 200) {
        head_.clear();
        headDone_ = false;
        fields_.clear();
      } else {
        whole_ = true;
      }
      return true;
    }
    if (auto coding = field("Transfer-Encoding"); coding && lower(*coding).find("chunked") != std::string::npos) {
      framing_ = Framing::chunked;
    } else if (auto length = field("Content-Length")) {
      framing_ = Framing::length;
      left_ = std::strtoull(length->c_str(), nullptr, 10);
      whole_ = left_ == 0;
    } else {
      framing_ = Framing::toClose;
    }
    return true;
  }

  void keep(const char* data, std::size_t size) {
    body_.append(data, std::min(size, kKeptReplyBytes - std::min(kKeptReplyBytes, body_.size())));
  }

  std::size_t takeBody(const char* data, std::size_t size) {
    std::size_t n = size;
    if (framing_ == Framing::length) {
      n = static_cast<std::size_t>(std::min<std::uint64_t>(size, left_));
      left_ -= n;
      whole_ = left_ == 0;
    }
    keep(data, n);
    // Bytes past a whole reply belong to no request of this client: dropped.
    return size;
  }

  std::size_t takeChunked(const char* data, std::size_t size) {
    std::size_t used = 0;
    while (used < size && !whole_) {
      if (chunk_ == Chunk::data) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(size - used, left_));
        keep(data + used, n);
        used += n;
        left_ -= n;
        if (left_ == 0) chunk_ = Chunk::dataEnd;
        continue;
      }
      const char c = data[used++];
      if (c != '\n') {
        if (line_.size() > 1024) return 0;
        line_.push_back(c);
        continue;
      }
      if (chunk_ == Chunk::size) {
        left_ = std::strtoull(line_.c_str(), nullptr, 16);
        chunk_ = left_ == 0 ? Chunk::trailer : Chunk::data;
      } else if (chunk_ == Chunk::dataEnd) {
        chunk_ = Chunk::size;
      } else if (line_.empty() || line_ == "\r") {
        whole_ = true;
      }
      line_.clear();
    }
    return whole_ ? size : used;
  }

  bool began_ = false;
  bool headDone_ = false;
  bool whole_ = false;
  std::string head_;
  int status_ = 0;
  std::map<std::string, std::string> fields_;
  Framing framing_ = Framing::toClose;
  Chunk chunk_ = Chunk::size;
  std::string line_;
  std::uint64_t left_ = 0;
  std::string body_;
};

// What one request met.
struct Exchange {
  int status = 0;  // 0: no reply came
  bool whole = false;
  // The gateway ended the connection: after its reply, within patience() of it, or with none.
  bool closed = false;
  bool timedOut = false;
  // What failed on this side (connecting, a reply that is no HTTP), or how the connection ended
  // before a reply ("reset").
  std::string failure;
  std::optional<std::string> retryAfter;
  std::string body;
  std::uint64_t sent = 0;
  Clock::duration took{};
  // When the reply was whole.
  std::optional<Clock::time_point> answeredAt;

  std::string outcome() const {
    if (status == 0) return failure.empty() ? (timedOut ? "no reply in time" : "no reply") : failure;
    return std::to_string(status) + (whole ? "" : " (cut)");
  }
};

// `send()`'s reply, sent again (up to three times, each counted in `late`) while the gateway ended it
// after waiting its time for this program (a head, a TLS handshake or a body's bytes not sent in time
// on a busy machine): a 408, or a close with no reply, kGatewayTime or more after it began.
Exchange sentInTime(const std::function<Exchange()>& send, int& late);

// A connected socket that does not block, or -1 with `failure` set.
int connectTo(const Endpoint& to, Clock::time_point deadline, std::string& failure);

// One request on a connection of its own: its head and body sent, in one go or in parts, while what
// comes back is read, then its reply read to the end.
class Conversation {
 public:
  Conversation(const Endpoint& to, Clock::time_point deadline)
      : begin_(Clock::now()), sock_(connectTo(to, deadline, result_.failure)) {}
  ~Conversation() {
    if (sock_ >= 0) close(sock_);
  }
  Conversation(const Conversation&) = delete;
  Conversation& operator=(const Conversation&) = delete;

  // Sends `head` and then `body` while reading what comes back, until all is sent, the reply begins
  // (the gateway answers before the body's end only to refuse it: nothing more is sent), the
  // connection ends or `deadline` passes: whether all was sent.
  bool send(std::string_view head, Body body, Clock::time_point deadline) {
    begin(head, std::move(body));
    for (;;) {
      if (!sending()) return false;
      if (!left()) return true;
      pollfd entry{.fd = sock_, .events = POLLIN | POLLOUT, .revents = 0};
      const int ready = poll(&entry, 1, millisecondsUntil(deadline));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) {
        result_.timedOut = true;
        return false;
      }
      step(entry.revents);
    }
  }

  // The parts of send() for a caller that drives several conversations itself: begin() gives the
  // request; while sending() and left(), step() takes what poll() said of socket() (POLLIN or
  // POLLOUT asked for) and reads what came back or sends what the socket takes.
  void begin(std::string_view head, Body body) {
    head_ = head;
    headSent_ = 0;
    body_ = std::move(body);
    out_.resize(64 * 1024);
    outBegin_ = outEnd_ = 0;
  }
  bool sending() const { return sock_ >= 0 && !ended_ && !sendFailed_ && !reply_.began(); }
  // Whether bytes of the request are still to be sent.
  bool left() {
    if (outBegin_ == outEnd_) {
      outBegin_ = 0;
      outEnd_ = std::min(head_.size() - headSent_, out_.size());
      std::memcpy(out_.data(), head_.data() + headSent_, outEnd_);
      headSent_ += outEnd_;
      outEnd_ += body_.next(out_.data() + outEnd_, out_.size() - outEnd_);
    }
    return outEnd_ > outBegin_;
  }
  void step(short revents) {
    if ((revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      readSome();
      return;
    }
    if ((revents & POLLOUT) == 0 || !left()) return;
    const ssize_t sent = ::send(sock_, out_.data() + outBegin_, outEnd_ - outBegin_, MSG_NOSIGNAL);
    if (sent > 0) {
      outBegin_ += static_cast<std::size_t>(sent);
      result_.sent += static_cast<std::uint64_t>(sent);
    } else if (errno != EAGAIN && errno != EINTR) {
      // The gateway closed its side (EPIPE, ECONNRESET): its reply, if any, is still to be read.
      sendFailed_ = true;
    }
  }
  int socket() const { return sock_; }
  std::uint64_t sent() const { return result_.sent; }

  // Reads until the reply is whole or the connection ends, up to `until`: whether it did.
  bool awaitReply(Clock::time_point until) {
    while (sock_ >= 0 && !ended_ && !reply_.whole()) {
      pollfd entry{.fd = sock_, .events = POLLIN, .revents = 0};
      const int ready = poll(&entry, 1, millisecondsUntil(until));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return false;
      readSome();
    }
    return true;
  }

  // What the request met, its reply read until whole or the connection's end by `deadline`. With
  // `watchClose`, a whole reply is followed for patience() to see whether the gateway closes.
  Exchange finish(Clock::time_point deadline, bool watchClose = false) {
    if (sock_ < 0) {
      result_.took = Clock::now() - begin_;
      return result_;
    }
    if (!awaitReply(deadline)) result_.timedOut = true;
    const auto until = std::min(deadline, Clock::now() + patience());
    while (watchClose && reply_.whole() && !ended_) {
      pollfd entry{.fd = sock_, .events = POLLIN, .revents = 0};
      const int ready = poll(&entry, 1, millisecondsUntil(until));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) break;
      readSome();  // past the reply: dropped, up to the close
    }
    close(sock_);
    sock_ = -1;
    if (reply_.began() && reply_.status() != 0) {
      result_.status = reply_.status();
      result_.whole = reply_.whole();
      result_.retryAfter = reply_.field("Retry-After");
      result_.body = reply_.body();
    }
    result_.answeredAt = wholeAt_;
    result_.took = wholeAt_.value_or(Clock::now()) - begin_;
    return result_;
  }

 private:
  void readSome() {
    std::array<char, 16 * 1024> in;
    const ssize_t got = recv(sock_, in.data(), in.size(), 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (got <= 0) {
      result_.closed = true;
      if (!reply_.began()) {
        result_.failure = got == 0              ? "closed without a reply"
                          : errno == ECONNRESET ? "reset before a reply"
                                                : std::string("connection: ") + std::strerror(errno);
      }
      reply_.ended();
      ended_ = true;
    } else if (!reply_.whole() && !reply_.take(in.data(), static_cast<std::size_t>(got))) {
      result_.failure = "a reply that is no HTTP";
      ended_ = true;
    }
    if (reply_.whole() && !wholeAt_) wholeAt_ = Clock::now();
  }

  Clock::time_point begin_;
  Exchange result_;
  int sock_;
  // The request being sent: its head, its body, and the bytes taken from them not yet sent.
  std::string head_;
  std::size_t headSent_ = 0;
  Body body_;
  std::vector<char> out_;
  std::size_t outBegin_ = 0, outEnd_ = 0;
  ReplyReader reply_;
  std::optional<Clock::time_point> wholeAt_;
  bool ended_ = false;
  bool sendFailed_ = false;
};

// Sends `head` and then `body` on a new connection while reading what comes back; stops sending
// once the reply begins and reads until the reply is whole or the connection ends. With
// `watchClose`, a whole reply is followed for patience() to see whether the gateway closes.
Exchange exchange(const Endpoint& to, const std::string& head, Body body, Clock::time_point deadline,
                  bool watchClose = false);

// Sends each request (a head and its body) on a connection of its own, side by side from this
// thread: of the connections whose socket takes bytes, the one furthest behind in its request sends,
// so that bodies the gateway reads together arrive together and end together; then reads each reply
// as exchange() does.
std::vector<Exchange> exchangeSideBySide(const Endpoint& to, std::vector<std::pair<std::string, Body>> requests,
                                         Clock::time_point deadline);

// A request head for `target` as it is sent (no base added), with `fields` (each ending in CRLF)
// and, given `length`, a Content-Length.
std::string requestHeadFor(std::string_view method, std::string_view target, const Endpoint& to,
                           const std::string& token, std::string_view fields, std::optional<std::uint64_t> length);

// A request head for `route` below the plain base.
std::string requestHead(std::string_view method, std::string_view route, const Endpoint& to, const std::string& token,
                        std::string_view fields, std::optional<std::uint64_t> length);

// A new onboarding session's token, or none with `failure` saying why.
std::optional<std::string> sessionToken(const Endpoint& to, Clock::time_point deadline, std::string& failure);

// The status of the reply that begins on `sock` (its first bytes looked at, not taken), waited for
// until `deadline`: 0 when none began, then "closed" or "no reply in time" in `ending`.
int statusBegun(int sock, Clock::time_point deadline, std::string* ending = nullptr);

// Sends all of `bytes` on a connection that does not block, within `deadline`.
bool sendAll(int sock, std::string_view bytes, Clock::time_point deadline);

// What came back on one connection for raw request bytes: all of it (up to kKeptReplyBytes), when
// the first reply was whole, and whether the gateway closed.
struct RawReplies {
  std::string bytes;
  std::optional<Clock::duration> firstAfter;
  int firstStatus = 0;
  bool closed = false;
  std::string failure;

  // A field of the first reply's head.
  std::optional<std::string> firstField(std::string_view name) const {
    ReplyReader reader;
    reader.take(bytes.data(), bytes.size());
    return reader.field(name);
  }

  // The replies among the bytes: each a head, then a body of its Content-Length (without one, the
  // next reply is looked for past the head).
  int count() const {
    int replies = 0;
    for (std::size_t at = bytes.find("HTTP/1."); at != std::string::npos; at = bytes.find("HTTP/1.", at)) {
      ++replies;
      const std::size_t headEnd = bytes.find("\r\n\r\n", at);
      if (headEnd == std::string::npos) break;
      std::string head = bytes.substr(at, headEnd - at);
      for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      const std::size_t field = head.find("\r\ncontent-length:");
      at = headEnd + 4 + (field == std::string::npos ? 0 : std::strtoull(head.c_str() + field + 17, nullptr, 10));
    }
    return replies;
  }
};

// Sends `request` at once on a new connection and reads what comes back until the gateway closes,
// or for `quiet` after the first reply was whole, by `deadline`.
RawReplies rawExchange(const Endpoint& to, const std::string& request, Clock::duration quiet,
                       Clock::time_point deadline);

// Sends `request` over TLS on a new connection and reads its reply (the head's fields and a body
// by Content-Length or chunks). The certificate is not checked: the peer is this program's own
// gateway on a loopback address, with a certificate made for the run.
Exchange tlsExchange(const Endpoint& to, const std::string& request, Clock::time_point deadline);

// A normal GET of the applicant on a new connection of the plain port, given a deadline.
std::function<Exchange(Clock::time_point)> plainGet(const Endpoint& to, const std::string& token);

}  // namespace gateway_load
