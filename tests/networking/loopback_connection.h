// A raw client connection on loopback, for what curl does not send: a test writes it piece by piece,
// holds it open between pieces and reads what comes back as it needs.
#ifndef TESTS_NETWORKING_LOOPBACK_CONNECTION_H_
#define TESTS_NETWORKING_LOOPBACK_CONNECTION_H_

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace talvex::testing {

// The length of the first reply in `text`, its head and as many body bytes as its Content-Length
// says; npos while its head is not whole.
inline std::size_t replyLength(const std::string& text) {
  const std::size_t end = text.find("\r\n\r\n");
  if (end == std::string::npos) return std::string::npos;
  const std::size_t at = text.find("Content-Length: ");
  if (at == std::string::npos || at > end) return end + 4;
  return end + 4 + std::strtoull(text.c_str() + at + 16, nullptr, 10);
}

// Whether `text` holds a whole reply.
inline bool wholeReply(const std::string& text) {
  const std::size_t length = replyLength(text);
  return length != std::string::npos && text.size() >= length;
}

class LoopbackConnection {
 public:
  LoopbackConnection(const std::string& address, int port) : sock_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, address.c_str(), &to.sin_addr);
    connected_ = sock_ >= 0 && ::connect(sock_, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
    EXPECT_TRUE(connected_) << "cannot connect to " << address << ":" << port;
  }
  ~LoopbackConnection() {
    if (sock_ >= 0) ::close(sock_);
  }
  LoopbackConnection(const LoopbackConnection&) = delete;
  LoopbackConnection& operator=(const LoopbackConnection&) = delete;

  // Writes `text` whole (the server reads as it comes).
  bool write(std::string_view text) {
    while (connected_ && !text.empty()) {
      const ssize_t sent = ::send(sock_, text.data(), text.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      text.remove_prefix(static_cast<std::size_t>(sent));
    }
    return connected_;
  }

  // Reads into `received` until `done(received)` holds or the connection closes, within `patience`;
  // whether done held.
  bool readUntil(const std::function<bool(const std::string&)>& done, std::chrono::steady_clock::duration patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (connected_ && !done(received) && std::chrono::steady_clock::now() < deadline) {
      pollfd entry{.fd = sock_, .events = POLLIN, .revents = 0};
      if (::poll(&entry, 1, 50) <= 0) continue;
      char buffer[65536];
      const ssize_t got = ::recv(sock_, buffer, sizeof buffer, 0);
      if (got <= 0) {
        closed = true;
        break;
      }
      received.append(buffer, static_cast<std::size_t>(got));
    }
    return done(received);
  }

  // Whether the connection is still open now: nothing to read, no end of stream.
  bool openNow() {
    pollfd entry{.fd = sock_, .events = POLLIN, .revents = 0};
    return ::poll(&entry, 1, 0) == 0;
  }

  // What has come and not been taken yet.
  std::string received;
  // Whether the server has closed the connection.
  bool closed = false;

 private:
  int sock_;
  bool connected_ = false;
};

}  // namespace talvex::testing

#endif  // TESTS_NETWORKING_LOOPBACK_CONNECTION_H_
