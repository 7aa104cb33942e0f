#include "gateway/internal/recording_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

namespace talvex::gateway::internal {

namespace {

// How long a connection closed at a bound still reads what its client sends before it closes.
constexpr std::chrono::milliseconds kLingerTime{2000};

constexpr std::string_view kHeadTooLarge =
    "HTTP/1.1 431 Request Header Fields Too Large\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";

// Whether `sock` becomes ready for `events` within `timeout` (poll(2)).
bool ready(socket_t sock, short events, std::chrono::milliseconds timeout) {
  pollfd entry{.fd = sock, .events = events, .revents = 0};
  int result;
  do {
    result = poll(&entry, 1, static_cast<int>(timeout.count()));
  } while (result < 0 && errno == EINTR);
  return result > 0;
}

std::chrono::milliseconds duration(time_t seconds, time_t microseconds) {
  return std::chrono::milliseconds(seconds * 1000 + microseconds / 1000);
}

void addressOf(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

// Stops sending, then reads and drops what the client still sends until it closes too or
// kLingerTime has passed, and closes. Closing a socket with unread bytes resets the connection,
// and a client that is still sending a body may then lose the reply before it reads it.
void closeGently(socket_t sock) {
  shutdown(sock, SHUT_WR);
  const auto deadline = std::chrono::steady_clock::now() + kLingerTime;
  std::array<char, 16384> scratch;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !ready(sock, POLLIN, left)) break;
    const ssize_t got = recv(sock, scratch.data(), scratch.size(), 0);
    if (got == 0 || (got < 0 && errno != EINTR)) break;
  }
  close(sock);
}

// One connection's socket, read through a buffer. Each request's head is read ahead and kept
// (readHead()), then handed out; the body is handed out up to its bound.
class KeepingStream final : public httplib::Stream {
 public:
  enum class Head { complete, tooLarge, ended };

  KeepingStream(socket_t sock, std::chrono::milliseconds readTimeout, std::chrono::milliseconds writeTimeout,
                std::size_t maximumBodyLength)
      : sock_(sock), readTimeout_(readTimeout), writeTimeout_(writeTimeout), maximumBodyLength_(maximumBodyLength) {}

  bool is_readable() const override { return unread() > 0 || ready(sock_, POLLIN, readTimeout_); }
  bool is_writable() const override { return ready(sock_, POLLOUT, writeTimeout_); }

  ssize_t read(char* ptr, size_t size) override {
    // The library reads the head a byte at a time: from the copy readHead() took.
    if (headServed_ < head_.size()) {
      const std::size_t n = std::min(size, head_.size() - headServed_);
      std::copy_n(head_.data() + headServed_, n, ptr);
      headServed_ += n;
      return static_cast<ssize_t>(n);
    }
    if (buffered() == 0) {
      // At the bound only the end of the body may follow.
      if (const ssize_t got = fill(); got <= 0) return got;
    }
    if (bodyRead_ == maximumBodyLength_) {
      bodyLimitPassed_ = true;
      return -1;
    }
    const std::size_t n = std::min({size, buffered(), maximumBodyLength_ - bodyRead_});
    std::copy_n(buffer_.data() + begin_, n, ptr);
    begin_ += n;
    bodyRead_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    ssize_t sent;
    do {
      sent = send(sock_, ptr, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) addressOf(address, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) addressOf(address, ip, port);
  }
  socket_t socket() const override { return sock_; }

  // Begins the next request: reads its head as the library will, its request line and then lines
  // up to an empty one ("\r\n"), each line ending at "\n", looking at each byte once. `ended`
  // when the connection ends or times out first; what came of the head is handed out all the same.
  Head readHead(std::size_t maximumLength, std::size_t maximumLines) {
    head_.clear();
    headServed_ = 0;
    bodyRead_ = 0;
    bodyLimitPassed_ = false;
    closeRequested_ = false;
    std::size_t lines = 0;
    std::size_t lineStart = 0;
    for (;;) {
      if (buffered() == 0 && fill() <= 0) return Head::ended;
      while (buffered() > 0) {
        const char byte = buffer_[begin_++];
        head_.push_back(byte);
        if (byte == '\n') {
          if (lines > 0 && head_.size() - lineStart == 2 && head_[lineStart] == '\r') return Head::complete;
          lineStart = head_.size();
          if (++lines > maximumLines) return Head::tooLarge;
        }
        if (head_.size() > maximumLength) return Head::tooLarge;
      }
    }
  }

  // Bytes received and not yet handed out.
  std::size_t unread() const { return head_.size() - headServed_ + buffered(); }
  // Bytes received past the head read ahead.
  std::size_t buffered() const { return end_ - begin_; }
  const std::string& head() const { return head_; }
  bool bodyLimitPassed() const { return bodyLimitPassed_; }
  void requestClose() { closeRequested_ = true; }
  bool closeRequested() const { return closeRequested_; }

 private:
  // Reads what the socket has into the empty buffer: the count, 0 at the connection's end, -1 on an
  // error or when nothing came within the read time-out.
  ssize_t fill() {
    if (!ready(sock_, POLLIN, readTimeout_)) return -1;
    ssize_t got;
    do {
      got = recv(sock_, buffer_.data(), buffer_.size(), 0);
    } while (got < 0 && errno == EINTR);
    if (got > 0) {
      begin_ = 0;
      end_ = static_cast<std::size_t>(got);
    }
    return got;
  }

  socket_t sock_;
  std::chrono::milliseconds readTimeout_, writeTimeout_;
  std::size_t maximumBodyLength_;
  std::array<char, 16384> buffer_{};
  std::size_t begin_ = 0, end_ = 0;
  std::string head_;
  std::size_t headServed_ = 0;
  std::size_t bodyRead_ = 0;
  bool bodyLimitPassed_ = false;
  bool closeRequested_ = false;
};

thread_local KeepingStream* t_serving = nullptr;

}  // namespace

bool RecordingServer::process_and_close_socket(socket_t sock) {
  KeepingStream stream(sock, duration(read_timeout_sec_, read_timeout_usec_),
                       duration(write_timeout_sec_, write_timeout_usec_), maximumBodyLength_);
  t_serving = &stream;
  // The next request's first byte, within the keep-alive time, while the server runs.
  auto nextRequest = [&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
    while (svr_sock_ != INVALID_SOCKET) {
      if (stream.buffered() > 0 || ready(sock, POLLIN, std::chrono::milliseconds(10))) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
    }
    return false;
  };
  bool served = false;
  bool gently = false;
  for (std::size_t left = keep_alive_max_count_; left > 0 && nextRequest(); --left) {
    const KeepingStream::Head head = stream.readHead(kMaximumHeadLength, kMaximumHeadLines);
    if (head == KeepingStream::Head::ended && stream.head().empty()) break;
    if (head == KeepingStream::Head::tooLarge) {
      served = stream.write(kHeadTooLarge.data(), kHeadTooLarge.size()) > 0;
      gently = true;
      break;
    }
    bool closed = false;
    served = process_request(stream, left == 1, closed, nullptr);
    gently = stream.closeRequested();
    if (!served || closed || gently) break;
  }
  t_serving = nullptr;
  if (gently) {
    closeGently(sock);
  } else {
    shutdown(sock, SHUT_RDWR);
    close(sock);
  }
  return served;
}

std::vector<std::pair<std::string, std::string>> headerFieldsOf(std::string_view head) {
  std::vector<std::pair<std::string, std::string>> fields;
  if (auto end = head.find("\r\n\r\n"); end != std::string_view::npos) head = head.substr(0, end + 2);
  auto trim = [](std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
  };
  bool requestLine = true;
  while (!head.empty()) {
    auto lineEnd = head.find("\r\n");
    std::string_view line = head.substr(0, lineEnd);
    head.remove_prefix(lineEnd == std::string_view::npos ? head.size() : lineEnd + 2);
    if (std::exchange(requestLine, false)) continue;
    auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) continue;
    fields.emplace_back(std::string(line.substr(0, colon)), std::string(trim(line.substr(colon + 1))));
  }
  return fields;
}

std::optional<std::vector<std::pair<std::string, std::string>>> sentHeaderFields() {
  if (!t_serving) return std::nullopt;
  return headerFieldsOf(t_serving->head());
}

bool bodyLimitPassed() { return t_serving != nullptr && t_serving->bodyLimitPassed(); }

void closeAfterReply() {
  if (t_serving) t_serving->requestClose();
}

}  // namespace talvex::gateway::internal
