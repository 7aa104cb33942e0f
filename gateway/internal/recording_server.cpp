#include "gateway/internal/recording_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <malloc.h>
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
constexpr std::string_view kHeadTooSlow =
    "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";

// A request that held this much or more gives the memory it freed back to the system when it ends.
constexpr std::size_t kReturnMemoryAfter = 1u << 20;
// The most a request takes of the shared count beyond what it needs at one time, so that a body
// read in small pieces does not go to the count for each.
constexpr std::size_t kHoldStep = 1u << 20;

// What a read of the connection returned when nothing came in time (the other results: a count of
// bytes, 0 at the connection's end, -1 on an error).
constexpr ssize_t kTimedOut = -2;

std::chrono::milliseconds until(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return std::max(left, std::chrono::milliseconds(0));
}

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

  // Takes the TLS session's handshake, by `deadline`.
  bool handshake(std::chrono::steady_clock::time_point deadline) {
    const int flags = fcntl(sock_, F_GETFL);
    if (flags < 0 || fcntl(sock_, F_SETFL, flags | O_NONBLOCK) != 0) return false;
    return inSession(until(deadline), [&] { return SSL_accept(ssl_); }) > 0;
  }

  // Reads what has come, at most `size` bytes, waiting up to `timeout`: the count, 0 at the
  // connection's end, -1 on an error, kTimedOut when nothing came in time.
  ssize_t receive(char* ptr, std::size_t size, std::chrono::milliseconds timeout) {
    if (ssl_ != nullptr) {
      const int length = static_cast<int>(std::min<std::size_t>(size, INT_MAX));
      return inSession(timeout, [&] { return SSL_read(ssl_, ptr, length); });
    }
    if (!ready(sock_, POLLIN, timeout)) return kTimedOut;
    ssize_t got;
    do {
      got = recv(sock_, ptr, size, 0);
    } while (got < 0 && errno == EINTR);
    return got;
  }
  std::chrono::milliseconds readTimeout() const { return readTimeout_; }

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
  // asks, within `timeout`: the count, 0 when the client closed the session, kTimedOut when the
  // socket was not ready in time, -1 otherwise.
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
      const auto left = until(deadline);
      if (left.count() <= 0 || !ready(sock_, events, left)) {
        ERR_clear_error();
        return kTimedOut;
      }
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
// (readHead()), then handed out; the body is handed out up to its bound, within its time, and held
// in the shared count of bytes held.
class KeepingStream final : public httplib::Stream {
 public:
  enum class Head { complete, tooLarge, tooSlow, ended };

  KeepingStream(Transport& transport, std::size_t maximumBodyLength, HeldBytes& held)
      : transport_(transport), maximumBodyLength_(maximumBodyLength), heldBytes_(held) {}
  ~KeepingStream() override { endRequest(); }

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
      const ssize_t got = fill(bodyDeadline());
      if (got == kTimedOut) {
        stop_ = BodyStop::tooSlow;
        return -1;
      }
      if (got <= 0) return got;
    }
    if (bodyRead_ == maximumBodyLength_) {
      stop_ = BodyStop::tooLong;
      return -1;
    }
    const std::size_t n = std::min({size, buffered(), maximumBodyLength_ - bodyRead_});
    if (!hold(bodyRead_ + n)) return -1;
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
  // up to an empty one ("\r\n"), each line ending at "\n", looking at each byte once, by
  // `deadline`. `ended` when the connection ends or fails first, `tooSlow` when the time passes,
  // `tooLarge` past one of the bounds.
  Head readHead(std::chrono::steady_clock::time_point deadline) {
    head_.clear();
    headServed_ = 0;
    bodyRead_ = 0;
    stop_ = BodyStop::none;
    closeRequested_ = false;
    routed_ = false;
    std::size_t lines = 0;
    std::size_t lineStart = 0;
    for (;;) {
      if (buffered() == 0) {
        const ssize_t got = fill(deadline);
        if (got == kTimedOut) return Head::tooSlow;
        if (got <= 0) return Head::ended;
      }
      while (buffered() > 0) {
        const char byte = buffer_[begin_++];
        head_.push_back(byte);
        if (head_.size() - lineStart > kMaximumHeadLineLength || head_.size() > kMaximumHeadLength) {
          return Head::tooLarge;
        }
        if (byte == '\n') {
          if (lines > 0 && head_.size() - lineStart == 2 && head_[lineStart] == '\r') {
            bodyStart_ = std::chrono::steady_clock::now();
            return Head::complete;
          }
          lineStart = head_.size();
          if (++lines > kMaximumHeadLines) return Head::tooLarge;
        }
      }
    }
  }

  // Makes the request hold `n` bytes at least; false, with the stop notHeld, when the shared count
  // cannot take them.
  bool hold(std::size_t n) {
    if (n <= holding_) return true;
    if (!place_) place_ = heldBytes_.enter();
    // Past what is needed, up to as much again as is held (kHoldStep at most).
    const std::size_t needed = n - holding_;
    std::size_t step = std::max(needed, std::min(holding_, kHoldStep));
    if (!heldBytes_.take(step, *place_, false)) {
      step = needed;
      if (!heldBytes_.take(step, *place_, true)) {
        stop_ = BodyStop::notHeld;
        return false;
      }
    }
    holding_ += step;
    return true;
  }

  // Ends the request: gives back what it held and returns how much that was.
  std::size_t endRequest() {
    heldBytes_.give(holding_);
    if (place_) heldBytes_.leave(*std::exchange(place_, std::nullopt));
    return std::exchange(holding_, 0);
  }

  // Bytes received and not yet handed out.
  std::size_t unread() const { return head_.size() - headServed_ + buffered(); }
  // Bytes received past the head read ahead.
  std::size_t buffered() const { return end_ - begin_; }
  const std::string& head() const { return head_; }
  BodyStop stop() const { return stop_; }
  void requestClose() { closeRequested_ = true; }
  bool closeRequested() const { return closeRequested_; }
  void markRouted() { routed_ = true; }
  bool routed() const { return routed_; }

 private:
  // The body's bytes so far must have come by then.
  std::chrono::steady_clock::time_point bodyDeadline() const {
    // At most maximumBodyLength_ (128 MiB) read: the product stays far within 64 bits.
    return bodyStart_ + kBodyGraceTime +
           std::chrono::microseconds(static_cast<std::int64_t>(bodyRead_) * 1'000'000 /
                                     static_cast<std::int64_t>(kMinimumBodyRate));
  }

  // Reads what the connection has into the empty buffer, waiting for the read time-out or until
  // `deadline`, whichever comes first: the count, 0 at the connection's end, -1 on an error,
  // kTimedOut when nothing came in time.
  ssize_t fill(std::chrono::steady_clock::time_point deadline) {
    const auto wait = std::min(transport_.readTimeout(), until(deadline));
    if (wait.count() <= 0) return kTimedOut;
    const ssize_t got = transport_.receive(buffer_.data(), buffer_.size(), wait);
    if (got > 0) {
      begin_ = 0;
      end_ = static_cast<std::size_t>(got);
    }
    return got;
  }

  Transport& transport_;
  std::size_t maximumBodyLength_;
  HeldBytes& heldBytes_;
  std::array<char, 16384> buffer_{};
  std::size_t begin_ = 0, end_ = 0;
  std::string head_;
  std::size_t headServed_ = 0;
  std::chrono::steady_clock::time_point bodyStart_;
  std::size_t bodyRead_ = 0;
  // What the request holds of the shared count, and its place in line there once it holds any.
  std::size_t holding_ = 0;
  std::optional<std::uint64_t> place_;
  BodyStop stop_ = BodyStop::none;
  bool closeRequested_ = false;
  bool routed_ = false;
};

thread_local KeepingStream* t_serving = nullptr;

}  // namespace

// The worker threads of a server, counting the connections it accepts and the jobs that wait for a
// thread: a connection's next turn as well as new connections.
class ConnectionQueue final : public httplib::ThreadPool {
 public:
  ConnectionQueue(std::size_t threads, std::atomic<std::size_t>& accepted) : ThreadPool(threads), accepted_(accepted) {}

  // A connection the server accepted.
  void enqueue(std::function<void()> fn) override {
    accepted_.fetch_add(1, std::memory_order_relaxed);
    requeue(std::move(fn));
  }

  // A connection's next turn, behind those waiting. Called from a worker thread, which takes the job
  // itself when it is the last left after the pool's shutdown.
  void requeue(std::function<void()> fn) {
    waiting_.fetch_add(1, std::memory_order_acq_rel);
    ThreadPool::enqueue([this, fn = std::move(fn)] {
      waiting_.fetch_sub(1, std::memory_order_acq_rel);
      fn();
    });
  }

  // Whether a job waits for a thread.
  bool othersWaiting() const { return waiting_.load(std::memory_order_acquire) > 0; }

 private:
  std::atomic<std::size_t>& accepted_;
  std::atomic<std::size_t> waiting_{0};
};

namespace {

// What the connection loop reads of its server.
struct ServerSettings {
  std::chrono::seconds keepAliveTime;
  const std::atomic<socket_t>& listening;  // INVALID_SOCKET once the server stops
  ConnectionQueue& queue;
};

// The server library's request processing: the stream, whether the request is the connection's
// last, and whether the library ended the connection; whether the request was served.
using ProcessRequest = std::function<bool(httplib::Stream&, bool, bool&)>;

// One connection between its turns on the worker threads.
struct Connection {
  Connection(socket_t sock, SSL* ssl, std::chrono::milliseconds readTimeout, std::chrono::milliseconds writeTimeout,
             const ServerBounds& bounds, std::size_t requests)
      : transport(sock, ssl, readTimeout, writeTimeout),
        stream(transport, bounds.maximumBodyLength, *bounds.held),
        left(requests) {}

  Transport transport;
  KeepingStream stream;
  // Requests the connection may still make.
  std::size_t left;
  // The next request's first byte must come by then.
  std::chrono::steady_clock::time_point idleUntil;
  // The next request's head must be whole by then, when it is sooner than kHeadTime from its
  // first byte (the first request on TLS, whose handshake counts in its head's time).
  std::optional<std::chrono::steady_clock::time_point> headBy;
  // Whether the connection has answered a request since its last turn began.
  bool answered = false;
};

// What became of a connection's wait for its next request.
enum class Wait { request, closed, yielded };

// Waits for the connection's next request, giving the thread up (Wait::yielded) when another
// connection waits for one; `closed` once its time has passed or the server stops.
Wait nextRequest(Connection& connection, const ServerSettings& server) {
  // After an answer, a waiting connection goes first.
  if (std::exchange(connection.answered, false) && server.queue.othersWaiting()) return Wait::yielded;
  while (server.listening != INVALID_SOCKET) {
    if (connection.stream.buffered() > 0 || connection.transport.readable(std::chrono::milliseconds(10))) {
      return Wait::request;
    }
    if (std::chrono::steady_clock::now() > connection.idleUntil) return Wait::closed;
    if (server.queue.othersWaiting()) return Wait::yielded;
  }
  return Wait::closed;
}

// Serves the connection's requests, each head read within its bounds, until it ends (then closes
// it) or gives its thread up to a connection that waits (then it is queued for its next turn).
void serve(const std::shared_ptr<Connection>& connection, const ServerSettings& server, const ProcessRequest& process) {
  Connection& c = *connection;
  KeepingStream& stream = c.stream;
  t_serving = &stream;
  bool gently = false;
  while (c.left > 0) {
    const Wait wait = nextRequest(c, server);
    if (wait == Wait::yielded) {
      t_serving = nullptr;
      server.queue.requeue([connection, server, process] { serve(connection, server, process); });
      return;
    }
    if (wait == Wait::closed) break;
    const auto headTime = std::chrono::steady_clock::now() + kHeadTime;
    const KeepingStream::Head head = stream.readHead(c.headBy ? std::min(*c.headBy, headTime) : headTime);
    c.headBy.reset();
    // A connection that ends or fails within a head has nobody to answer.
    if (head == KeepingStream::Head::ended) break;
    if (head != KeepingStream::Head::complete) {
      const std::string_view reply = head == KeepingStream::Head::tooLarge ? kHeadTooLarge : kHeadTooSlow;
      stream.write(reply.data(), reply.size());
      gently = true;
      break;
    }
    bool closed = false;
    const bool served = process(stream, --c.left == 0, closed);
    gently = stream.closeRequested();
    // The threads' arenas keep what a large body freed until they are trimmed.
    if (stream.endRequest() >= kReturnMemoryAfter) malloc_trim(0);
    if (!served || closed || gently) break;
    c.answered = true;
    c.idleUntil = std::chrono::steady_clock::now() + server.keepAliveTime;
  }
  t_serving = nullptr;
  if (gently) {
    c.transport.closeGently();
  } else {
    c.transport.closeAtOnce();
  }
}

// The request's connection ends after this reply: the library's own answer for an HTTP/1.0 client
// that did not ask to keep it.
bool lastOfHttp10(const httplib::Request& req) {
  return req.version == "HTTP/1.0" && req.get_header_value("Connection") != "Keep-Alive";
}

// A reply after which the connection closes says "Connection: close" once and carries no Keep-Alive
// field: the library adds its Keep-Alive field to any reply of a connection it would keep, and its
// own "Connection: close" beside one the route handler set. A request the library answered before
// routing it (a request line or header it could not parse, say) ends its connection: where its body
// ends is not known.
void oneConnectionField(httplib::Server& server) {
  server.set_post_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    if (t_serving != nullptr && !t_serving->routed()) t_serving->requestClose();
    bool closing = lastOfHttp10(req) || (t_serving != nullptr && t_serving->closeRequested());
    for (auto [it, end] = res.headers.equal_range("Connection"); it != end; ++it) closing |= it->second == "close";
    if (!closing) return;
    res.headers.erase("Connection");
    res.headers.erase("Keep-Alive");
    res.set_header("Connection", "close");
  });
}

}  // namespace

std::uint64_t HeldBytes::enter() {
  std::lock_guard lock(mutex_);
  const std::uint64_t place = next_++;
  places_.insert(place);
  return place;
}

void HeldBytes::leave(std::uint64_t place) {
  {
    std::lock_guard lock(mutex_);
    places_.erase(place);
  }
  // The next in line may be the oldest now.
  givenBack_.notify_all();
}

bool HeldBytes::take(std::size_t n, std::uint64_t place, bool mayWait) {
  std::unique_lock lock(mutex_);
  const bool oldest = !places_.empty() && *places_.begin() == place;
  if (!oldest && oldestWaits_) return false;
  if (n <= maximum_ - held_) {
    held_ += n;
    return true;
  }
  if (!oldest || !mayWait) return false;
  oldestWaits_ = true;
  const bool given = givenBack_.wait_for(lock, kHeldBytesWait, [&] { return n <= maximum_ - held_; });
  oldestWaits_ = false;
  if (given) held_ += n;
  return given;
}

void HeldBytes::give(std::size_t n) {
  if (n == 0) return;
  {
    std::lock_guard lock(mutex_);
    held_ -= n;
  }
  givenBack_.notify_all();
}

namespace {

// Makes `server` run its connections on a ConnectionQueue that `queue` then points to.
template <typename Server>
void useConnectionQueue(Server& server, ConnectionQueue*& queue, std::atomic<std::size_t>& accepted) {
  server.new_task_queue = [&queue, &accepted] {
    queue = new ConnectionQueue(kWorkerThreads, accepted);
    return queue;
  };
  oneConnectionField(server);
}

}  // namespace

RecordingServer::RecordingServer(ServerBounds bounds) : bounds_(std::move(bounds)) {
  useConnectionQueue(*this, queue_, *bounds_.accepted);
}

RecordingTlsServer::RecordingTlsServer(const char* certificateFile, const char* privateKeyFile, ServerBounds bounds)
    : httplib::SSLServer(certificateFile, privateKeyFile), bounds_(std::move(bounds)) {
  useConnectionQueue(*this, queue_, *bounds_.accepted);
}

bool RecordingServer::process_and_close_socket(socket_t sock) {
  auto connection =
      std::make_shared<Connection>(sock, nullptr, duration(read_timeout_sec_, read_timeout_usec_),
                                   duration(write_timeout_sec_, write_timeout_usec_), bounds_, keep_alive_max_count_);
  const auto keepAliveTime = std::chrono::seconds(keep_alive_timeout_sec_);
  connection->idleUntil = std::chrono::steady_clock::now() + keepAliveTime;
  serve(connection, {keepAliveTime, svr_sock_, *queue_}, [this](httplib::Stream& stream, bool last, bool& closed) {
    return process_request(stream, last, closed, nullptr);
  });
  return true;
}

bool RecordingTlsServer::process_and_close_socket(socket_t sock) {
  const auto start = std::chrono::steady_clock::now();
  SSL* ssl = SSL_new(ssl_context());
  if (ssl == nullptr || SSL_set_fd(ssl, sock) != 1) {
    SSL_free(ssl);
    ERR_clear_error();
    shutdown(sock, SHUT_RDWR);
    close(sock);
    return false;
  }
  auto connection =
      std::make_shared<Connection>(sock, ssl, duration(read_timeout_sec_, read_timeout_usec_),
                                   duration(write_timeout_sec_, write_timeout_usec_), bounds_, keep_alive_max_count_);
  // The handshake counts in the first request's head time: a client that takes the handshake
  // slowly holds the thread no longer than one that sends its head slowly.
  const auto headBy = start + kHeadTime;
  if (!connection->transport.handshake(headBy)) {
    connection->transport.closeAtOnce();
    return false;
  }
  const auto keepAliveTime = std::chrono::seconds(keep_alive_timeout_sec_);
  connection->idleUntil = std::min(std::chrono::steady_clock::now() + keepAliveTime, headBy);
  connection->headBy = headBy;
  serve(connection, {keepAliveTime, svr_sock_, *queue_}, [this](httplib::Stream& stream, bool last, bool& closed) {
    return process_request(stream, last, closed, nullptr);
  });
  return true;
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

BodyStop bodyStop() { return t_serving != nullptr ? t_serving->stop() : BodyStop::none; }

bool holdRequestBytes(std::size_t n) { return t_serving == nullptr || t_serving->hold(n); }

void markRouted() {
  if (t_serving) t_serving->markRouted();
}

void closeWith(httplib::Response& res) {
  res.set_header("Connection", "close");
  if (t_serving) t_serving->requestClose();
}

}  // namespace talvex::gateway::internal
