#include "gateway/internal/recording_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <climits>
#include <functional>

#include <openssl/err.h>
#include <openssl/ssl.h>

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

// One connection's bytes: those of its socket, or, given a TLS session on it, those the session
// carries. A TLS connection's socket does not block: each read and write waits in poll(2) within
// its time-out, as the session asks. (The server library ignores SIGPIPE once it listens, so a
// session's write to a closed connection fails instead.)
class Transport {
 public:
  Transport(socket_t sock, SSL* ssl, std::chrono::milliseconds readTimeout, std::chrono::milliseconds writeTimeout)
      : sock_(sock), ssl_(ssl), readTimeout_(readTimeout), writeTimeout_(writeTimeout) {}

  socket_t socket() const { return sock_; }

  // Whether bytes can be read at once, or arrive within `timeout`.
  bool readable(std::chrono::milliseconds timeout) const {
    return (ssl_ != nullptr && SSL_has_pending(ssl_) == 1) || ready(sock_, POLLIN, timeout);
  }
  bool readable() const { return readable(readTimeout_); }
  bool writable() const { return ready(sock_, POLLOUT, writeTimeout_); }

  // Takes the TLS session's handshake, within the read time-out.
  bool handshake() {
    const int flags = fcntl(sock_, F_GETFL);
    if (flags < 0 || fcntl(sock_, F_SETFL, flags | O_NONBLOCK) != 0) return false;
    return inSession(readTimeout_, [&] { return SSL_accept(ssl_); }) > 0;
  }

  // Reads what has come, at most `size` bytes: the count, 0 at the connection's end, -1 on an error
  // or when nothing came within the read time-out.
  ssize_t receive(char* ptr, std::size_t size) {
    if (ssl_ != nullptr) {
      const int length = static_cast<int>(std::min<std::size_t>(size, INT_MAX));
      return inSession(readTimeout_, [&] { return SSL_read(ssl_, ptr, length); });
    }
    if (!ready(sock_, POLLIN, readTimeout_)) return -1;
    ssize_t got;
    do {
      got = recv(sock_, ptr, size, 0);
    } while (got < 0 && errno == EINTR);
    return got;
  }

  // Writes some of `size` bytes within the write time-out: the count, or -1.
  ssize_t send(const char* ptr, std::size_t size) {
    if (ssl_ != nullptr) {
      // A record's worth at a time, so that the time-out holds for each as it does for a send(2);
      // repeated with the same arguments until the session has written it.
      const int length = static_cast<int>(std::min<std::size_t>(size, kRecordLength));
      const ssize_t sent = inSession(writeTimeout_, [&] { return SSL_write(ssl_, ptr, length); });
      return sent > 0 ? sent : -1;
    }
    if (!writable()) return -1;
    ssize_t sent;
    do {
      sent = ::send(sock_, ptr, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
  }

  // Stops sending (after the session's close_notify), then reads and drops what the client still
  // sends until it closes too or kLingerTime has passed, and closes. Closing a socket with unread
  // bytes resets the connection, and a client that is still sending a body may then lose the reply
  // before it reads it.
  void closeGently() {
    endSession();
    shutdown(sock_, SHUT_WR);
    const auto deadline = std::chrono::steady_clock::now() + kLingerTime;
    std::array<char, 16384> scratch;
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !ready(sock_, POLLIN, left)) break;
      const ssize_t got = recv(sock_, scratch.data(), scratch.size(), 0);
      if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) break;
    }
    close(sock_);
  }

  void closeAtOnce() {
    endSession();
    shutdown(sock_, SHUT_RDWR);
    close(sock_);
  }

 private:
  // The most application bytes in one TLS record.
  static constexpr std::size_t kRecordLength = 16384;

  // Runs `step` (SSL_read or SSL_write) until it moves bytes, waiting for the socket as the session
  // asks, within `timeout`: the count, 0 when the client closed the session, -1 otherwise.
  template <typename Step>
  ssize_t inSession(std::chrono::milliseconds timeout, Step step) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      ERR_clear_error();
      const int result = step();
      if (result > 0) return result;
      short events;
      const int error = SSL_get_error(ssl_, result);
      if (error == SSL_ERROR_ZERO_RETURN) return 0;
      if (error == SSL_ERROR_WANT_READ) {
        events = POLLIN;
      } else if (error == SSL_ERROR_WANT_WRITE) {
        events = POLLOUT;
      } else {
        break;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !ready(sock_, events, left)) break;
    }
    // Nothing of this connection's errors is left for the next OpenSSL call on this thread.
    ERR_clear_error();
    return -1;
  }

  // Sends the session's close_notify, once and without waiting, when its handshake was done, and
  // frees the session.
  void endSession() {
    if (ssl_ == nullptr) return;
    if (SSL_is_init_finished(ssl_) == 1) SSL_shutdown(ssl_);
    ERR_clear_error();
    SSL_free(std::exchange(ssl_, nullptr));
  }

  socket_t sock_;
  SSL* ssl_;
  std::chrono::milliseconds readTimeout_, writeTimeout_;
};

// One connection, read through a buffer. Each request's head is read ahead and kept
// (readHead()), then handed out; the body is handed out up to its bound.
class KeepingStream final : public httplib::Stream {
 public:
  enum class Head { complete, tooLarge, ended };

  KeepingStream(Transport& transport, std::size_t maximumBodyLength)
      : transport_(transport), maximumBodyLength_(maximumBodyLength) {}

  bool is_readable() const override { return unread() > 0 || transport_.readable(); }
  bool is_writable() const override { return transport_.writable(); }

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

  ssize_t write(const char* ptr, size_t size) override { return transport_.send(ptr, size); }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getpeername(socket(), reinterpret_cast<sockaddr*>(&address), &length) == 0) addressOf(address, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(socket(), reinterpret_cast<sockaddr*>(&address), &length) == 0) addressOf(address, ip, port);
  }
  socket_t socket() const override { return transport_.socket(); }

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
  // Reads what the connection has into the empty buffer: the count, 0 at the connection's end, -1
  // on an error or when nothing came within the read time-out.
  ssize_t fill() {
    const ssize_t got = transport_.receive(buffer_.data(), buffer_.size());
    if (got > 0) {
      begin_ = 0;
      end_ = static_cast<std::size_t>(got);
    }
    return got;
  }

  Transport& transport_;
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

// What the connection loop reads of its server.
struct ServerSettings {
  std::size_t keepAliveMaxCount;
  time_t keepAliveTimeoutSeconds;
  const std::atomic<socket_t>& listening;  // INVALID_SOCKET once the server stops
  std::size_t maximumBodyLength;
};

// The server library's request processing: the stream, whether the request is the connection's
// last, and whether the library ended the connection; whether the request was served.
using ProcessRequest = std::function<bool(httplib::Stream&, bool, bool&)>;

// Serves the connection's requests, each head read within its bounds, and closes it.
bool serve(Transport& transport, const ServerSettings& server, const ProcessRequest& process) {
  KeepingStream stream(transport, server.maximumBodyLength);
  t_serving = &stream;
  // The next request's first byte, within the keep-alive time, while the server runs.
  auto nextRequest = [&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(server.keepAliveTimeoutSeconds);
    while (server.listening != INVALID_SOCKET) {
      if (stream.buffered() > 0 || transport.readable(std::chrono::milliseconds(10))) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
    }
    return false;
  };
  bool served = false;
  bool gently = false;
  for (std::size_t left = server.keepAliveMaxCount; left > 0 && nextRequest(); --left) {
    const KeepingStream::Head head = stream.readHead(kMaximumHeadLength, kMaximumHeadLines);
    if (head == KeepingStream::Head::ended && stream.head().empty()) break;
    if (head == KeepingStream::Head::tooLarge) {
      served = stream.write(kHeadTooLarge.data(), kHeadTooLarge.size()) > 0;
      gently = true;
      break;
    }
    bool closed = false;
    served = process(stream, left == 1, closed);
    gently = stream.closeRequested();
    if (!served || closed || gently) break;
  }
  t_serving = nullptr;
  if (gently) {
    transport.closeGently();
  } else {
    transport.closeAtOnce();
  }
  return served;
}

}  // namespace

bool RecordingServer::process_and_close_socket(socket_t sock) {
  Transport transport(sock, nullptr, duration(read_timeout_sec_, read_timeout_usec_),
                      duration(write_timeout_sec_, write_timeout_usec_));
  return serve(transport, {keep_alive_max_count_, keep_alive_timeout_sec_, svr_sock_, maximumBodyLength_},
               [this](httplib::Stream& stream, bool last, bool& closed) {
                 return process_request(stream, last, closed, nullptr);
               });
}

bool RecordingTlsServer::process_and_close_socket(socket_t sock) {
  SSL* ssl = SSL_new(ssl_context());
  if (ssl == nullptr || SSL_set_fd(ssl, sock) != 1) {
    SSL_free(ssl);
    ERR_clear_error();
    shutdown(sock, SHUT_RDWR);
    close(sock);
    return false;
  }
  Transport transport(sock, ssl, duration(read_timeout_sec_, read_timeout_usec_),
                      duration(write_timeout_sec_, write_timeout_usec_));
  if (!transport.handshake()) {
    transport.closeAtOnce();
    return false;
  }
  return serve(transport, {keep_alive_max_count_, keep_alive_timeout_sec_, svr_sock_, maximumBodyLength_},
               [this](httplib::Stream& stream, bool last, bool& closed) {
                 return process_request(stream, last, closed, nullptr);
               });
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
