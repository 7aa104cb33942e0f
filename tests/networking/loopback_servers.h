// Loopback servers for the URL session tests, on an address of their own in 127.0.0.0/8 and an
// ephemeral port: an HTTP server (cpp-httplib) that records what it saw, and a raw socket server
// whose connection handler misbehaves on purpose (stalls, resets, trickles).
#ifndef TESTS_NETWORKING_LOOPBACK_SERVERS_H_
#define TESTS_NETWORKING_LOOPBACK_SERVERS_H_

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "support/server_library.h"

namespace platform::net::testing {

inline constexpr const char* kLoopbackHost = "127.40.0.1";

// Ready once `server`'s accept loop runs (its is_running() holds from then until it stops): the loop
// makes its task queue, the library's own pool of workers, when it begins.
template <typename Server>
std::future<void> whenRunning(Server& server) {
  auto running = std::make_shared<std::promise<void>>();
  server.new_task_queue = [running] {
    running->set_value();
    return new httplib::ThreadPool(CPPHTTPLIB_THREAD_POOL_COUNT);
  };
  return running->get_future();
}

// Serves the routes a test installs on `server` and remembers each request it saw.
class HttpServer {
 public:
  httplib::Server server;

  HttpServer() {
    // Recorded before the reply is written, so a request is on record by the time its reply arrives.
    server.set_post_routing_handler([this](const httplib::Request& request, httplib::Response&) {
      std::lock_guard lock(mutex_);
      seen_.push_back(request);
    });
  }
  ~HttpServer() { stop(); }

  void start() {
    talvex::testing::primeServerLibrary();
    port_ = server.bind_to_any_port(kLoopbackHost);
    if (port_ < 0) return;
    // stop() only reaches a server whose accept loop runs: a stop that came earlier would be lost
    // and the join in stop() would wait forever. The loop makes its task queue once it runs.
    std::future<void> running = whenRunning(server);
    thread_ = std::thread([this] { server.listen_after_bind(); });
    EXPECT_EQ(running.wait_for(std::chrono::minutes(2)), std::future_status::ready) << "the server did not start";
  }
  void stop() {
    server.stop();
    if (thread_.joinable()) thread_.join();
  }
  int port() const { return port_; }
  std::string url(const std::string& path) const {
    return "http://" + std::string(kLoopbackHost) + ":" + std::to_string(port_) + path;
  }
  std::vector<httplib::Request> seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  int port_ = -1;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<httplib::Request> seen_;
};

// Accepts connections one after the other and hands each to `handler`, which owns the socket
// until it returns. Stopping shuts every socket down, so a handler blocked in recv() returns.
class RawServer {
 public:
  using Handler = std::function<void(int fd)>;

  explicit RawServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    ::inet_pton(AF_INET, kLoopbackHost, &address.sin_addr);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 8);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { acceptLoop(); });
  }
  ~RawServer() {
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    {
      std::lock_guard lock(mutex_);
      for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
    }
    thread_.join();
    ::close(listener_);
  }

  std::string url(const std::string& path) const {
    return "http://" + std::string(kLoopbackHost) + ":" + std::to_string(port_) + path;
  }
  int port() const { return port_; }
  int accepted() const { return accepted_.load(); }

  // Reads until the end of the request's header block (bodies are not expected).
  static void readRequestHead(int fd) {
    std::string head;
    char buffer[1024];
    while (head.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      head.append(buffer, static_cast<std::size_t>(n));
    }
  }
  // Blocks until the client closes the connection (or the server stops).
  static void waitForClose(int fd) {
    char buffer[256];
    while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
    }
  }
  static void sendAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
      const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }
  // Closes with a TCP reset instead of an orderly end.
  static void reset(int fd) {
    linger hard{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  }

 private:
  void acceptLoop() {
    while (!stopping_) {
      const int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) return;
      {
        std::lock_guard lock(mutex_);
        open_.insert(fd);
      }
      ++accepted_;
      handler_(fd);
      {
        std::lock_guard lock(mutex_);
        open_.erase(fd);
      }
      ::close(fd);
    }
  }

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> accepted_{0};
  std::mutex mutex_;
  std::set<int> open_;
  std::thread thread_;
};

// A server that reports when the request arrived and when the client closed the connection.
struct WatchedServer {
  std::promise<void> requested;
  std::promise<void> closed;
  std::future<void> requestedFuture = requested.get_future();
  std::future<void> closedFuture = closed.get_future();
  RawServer server{[this](int fd) {
    RawServer::readRequestHead(fd);
    requested.set_value();
    RawServer::waitForClose(fd);
    closed.set_value();
  }};
};

// A port on the loopback address where nothing listens: bound once, then released.
inline int unusedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  ::inet_pton(AF_INET, kLoopbackHost, &address.sin_addr);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

}  // namespace platform::net::testing

#endif  // TESTS_NETWORKING_LOOPBACK_SERVERS_H_
