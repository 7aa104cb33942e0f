#include "gateway/internal/recording_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <thread>

namespace talvex::gateway::internal {

namespace {

// Whether `sock` becomes ready for `events` within the time given (poll(2)).
bool ready(socket_t sock, short events, time_t seconds, time_t microseconds) {
  pollfd entry{.fd = sock, .events = events, .revents = 0};
  const int timeout = static_cast<int>(seconds * 1000 + microseconds / 1000);
  int result;
  do {
    result = poll(&entry, 1, timeout);
  } while (result < 0 && errno == EINTR);
  return result > 0;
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

// One connection's socket, read through a buffer; keeps the bytes handed out since the request
// began.
class KeepingStream final : public httplib::Stream {
 public:
  KeepingStream(socket_t sock, time_t readSeconds, time_t readMicroseconds, time_t writeSeconds,
                time_t writeMicroseconds)
      : sock_(sock),
        readSeconds_(readSeconds),
        readMicroseconds_(readMicroseconds),
        writeSeconds_(writeSeconds),
        writeMicroseconds_(writeMicroseconds) {}

  bool is_readable() const override { return buffered() > 0 || ready(sock_, POLLIN, readSeconds_, readMicroseconds_); }
  bool is_writable() const override { return ready(sock_, POLLOUT, writeSeconds_, writeMicroseconds_); }

  ssize_t read(char* ptr, size_t size) override {
    if (buffered() == 0) {
      if (!ready(sock_, POLLIN, readSeconds_, readMicroseconds_)) return -1;
      ssize_t got;
      do {
        got = recv(sock_, buffer_.data(), buffer_.size(), 0);
      } while (got < 0 && errno == EINTR);
      if (got <= 0) return got;
      begin_ = 0;
      end_ = static_cast<std::size_t>(got);
    }
    const std::size_t n = std::min(size, buffered());
    std::copy_n(buffer_.data() + begin_, n, ptr);
    begin_ += n;
    // Only the head is wanted; the body is not kept.
    if (!headComplete_) {
      kept_.append(ptr, n);
      headComplete_ = kept_.find("\r\n\r\n") != std::string::npos;
    }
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

  std::size_t buffered() const { return end_ - begin_; }
  // A new request begins: nothing of it has been read yet.
  void beginRequest() {
    kept_.clear();
    headComplete_ = false;
  }
  const std::string& head() const { return kept_; }

 private:
  socket_t sock_;
  time_t readSeconds_, readMicroseconds_, writeSeconds_, writeMicroseconds_;
  std::array<char, 4096> buffer_{};
  std::size_t begin_ = 0, end_ = 0;
  std::string kept_;
  bool headComplete_ = false;
};

thread_local const KeepingStream* t_serving = nullptr;

}  // namespace

bool RecordingServer::process_and_close_socket(socket_t sock) {
  KeepingStream stream(sock, read_timeout_sec_, read_timeout_usec_, write_timeout_sec_, write_timeout_usec_);
  t_serving = &stream;
  // The next request's first byte, within the keep-alive time, while the server runs.
  auto nextRequest = [&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
    while (svr_sock_ != INVALID_SOCKET) {
      if (stream.buffered() > 0 || ready(sock, POLLIN, 0, 10000)) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
    }
    return false;
  };
  bool served = false;
  for (std::size_t left = keep_alive_max_count_; left > 0 && nextRequest(); --left) {
    stream.beginRequest();
    bool closed = false;
    served = process_request(stream, left == 1, closed, nullptr);
    if (!served || closed) break;
  }
  t_serving = nullptr;
  shutdown(sock, SHUT_RDWR);
  close(sock);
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

}  // namespace talvex::gateway::internal
