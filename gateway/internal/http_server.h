// The gateway's HTTP server: its plain, encrypted and TLS ports served from one event loop
// (Boost.Asio, with Boost.Beast's HTTP parser), on which a connection that waits for bytes holds no
// thread. Route handlers run on a pool of worker threads, so that the loop never waits on them.
//
// One Connection object owns each connection from accept to close and alone decides its close:
// the TLS handshake, each request's head (kMaximumHeadLength, kMaximumHeadLines,
// kMaximumHeadLineLength: 431), its admission (the method, the framing of its body, its
// Content-Encoding, its declared length), its body (counted as sent and as decoded, held among the
// bytes held at once), the handler, the reply and whether the connection stays.
//
// Time: a connection's first request must be whole (over TLS, its handshake too) within kHeadTime
// of the accept; each later one must begin within kKeepAliveTime of the previous reply and be whole
// within kHeadTime of its first byte; a body must come at kMinimumBodyRate over every window of
// kBodyWindow (408). Only the time the server waited for the client's bytes counts: bytes that
// arrived while the loop was busy and the time spent decoding a body are the server's delay, not the
// client's, and a body waiting for held bytes is not timed.
//
// Connections are bounded as a whole (ServerOptions::maximumConnections, below the descriptor
// limit). Past the bound the connection idle the longest (between requests, or lingering after a
// refusal) is closed; when none is idle, the one that has waited the longest for a head (over TLS
// its handshake); a connection with a request admitted (its body, its handler, a reply's delay, its
// reply being written) is never closed to make room, and when every one has, the new connection is
// closed at once. Each choice takes constant time.
//
// The loop never waits: an encoded body is decoded at most kDecodeSlice bytes a turn, the rest in a
// later turn, and a head's lines are found with memchr. What a request makes is held among the bytes
// held at once: its head from its admission, its body as sent and as decoded, its decoder's own state
// from when it is made, what its handling takes (ServerHooks::extraBytes), and its reply's body until
// written (but a body shared with what made it). A reply that does not fit waits for room, in the
// order replies came, within the write time, then is 503 with Retry-After in its place; what made it
// is told the status its client got (ServedReply::answered).
//
// A read stays pending while a request is handled, delayed or its reply waits or is written, so that
// a client that has gone is seen at once: its connection is closed and its reply dropped.
//
// HTTP: a body is framed by Content-Length or by chunked alone; the admission of a head is
// admitHead() (admission.h), whose keep-alive decision the reply follows. A reply tells an HTTP/1.0
// client that keeps its connection "Connection: keep-alive", and one whose connection closes
// "Connection: close". The read buffers of the heads being read are bounded together (HeadBytes):
// past it a connection reads no more of its head until bytes are given back, its head time stopped
// meanwhile.
//
// For tests, ServerOptions::shakeUpTo delays each handler, each resume of a request posted to the
// loop and each reply's writing by a random time, so that no order of events one machine happens to
// give is taken for granted.
//
// Thread contract: start() and stop() from any one thread at a time; the hooks run as documented on
// ServerHooks. Everything else runs on the loop's thread.
#ifndef GATEWAY_INTERNAL_HTTP_SERVER_H_
#define GATEWAY_INTERNAL_HTTP_SERVER_H_

#include <chrono>
#include <cstddef>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gateway/internal/held_bytes.h"

namespace talvex::gateway::internal {

// The bounds of a request's head: its request line and header fields, up to the empty line that
// ends it. curl's requests from the framework are a few hundred bytes in a dozen lines.
inline constexpr std::size_t kMaximumHeadLength = 64u << 10;
// Lines of the head, the request line included, the empty line not.
inline constexpr std::size_t kMaximumHeadLines = 200;
// One line of the head, its line end included.
inline constexpr std::size_t kMaximumHeadLineLength = 8u << 10;

// How long a head may take: the first request's from the accept, a later one's from its first
// byte. A client sends it in one piece.
inline constexpr std::chrono::seconds kHeadTime{5};
// How long a reply may take to be written, its wait for room among the bytes held at once included.
inline constexpr std::chrono::seconds kWriteTime{30};
// How long a connection may wait between a reply and its next request.
inline constexpr std::chrono::seconds kKeepAliveTime{5};
// A body must arrive at kMinimumBodyRate bytes a second at least, over each window of kBodyWindow
// the server waits for it. Clients on loopback send hundreds of megabytes a second.
inline constexpr std::chrono::seconds kBodyWindow{5};
inline constexpr std::size_t kMinimumBodyRate = 1u << 20;

// The read buffers of the heads being read at once, across every connection: 512 heads of the
// longest kind. A connection reads up to kBaseReadBuffer of a head without asking.
inline constexpr std::size_t kBaseReadBuffer = 4u << 10;
inline constexpr std::size_t kMaximumHeadBytes = 32u << 20;

// The parts a form may have; the framework's forms have a handful.
inline constexpr std::size_t kMaximumFormParts = 100;

// The methods the gateway serves; GET and HEAD take no body.
inline constexpr std::string_view kServedMethods = "GET, HEAD, POST, PUT, PATCH, DELETE";

enum class PortKind { plain, secure, tls };

// A request whose body has been read whole.
struct ServedRequest {
  PortKind port = PortKind::plain;
  int localPort = 0;
  std::string method;
  // The request target as sent.
  std::string target;
  // 10 for HTTP/1.0, 11 for HTTP/1.1.
  unsigned version = 11;
  // The header fields as sent, in order, values without the blanks around them.
  std::vector<std::pair<std::string, std::string>> headers;
  // The body, unchunked and decoded.
  std::string body;
  // What the request holds of the bytes held at once: its body, and what its handling was given
  // besides (ServerHooks::extraBytes). A handler may keep it after it returns (until the request's
  // record is written, say); otherwise it is given back when the reply is made.
  HeldBytes::Hold hold;

  // The first value of that field, compared without regard to case; empty when there is none.
  std::string_view header(std::string_view name) const;
  bool hasHeader(std::string_view name) const;
  // Whether it is a multipart form (its Content-Type).
  bool isForm() const;
};

// Called once with the status the client is given for a reply (see ServedReply::answered); a
// callback never called is called with 0 when it goes, whatever the thread.
class Answered {
 public:
  Answered() = default;
  explicit Answered(std::move_only_function<void(int status)> callback) : callback_(std::move(callback)) {}
  Answered(Answered&& other) noexcept : callback_(std::exchange(other.callback_, nullptr)) {}
  Answered& operator=(Answered&& other) noexcept {
    if (this != &other) {
      (*this)(0);
      callback_ = std::exchange(other.callback_, nullptr);
    }
    return *this;
  }
  ~Answered() { (*this)(0); }

  void operator()(int status) noexcept;
  explicit operator bool() const { return callback_ != nullptr; }

 private:
  std::move_only_function<void(int status)> callback_;
};

struct ServedReply {
  int status = 200;
  // Fields besides Content-Length and Connection.
  std::vector<std::pair<std::string, std::string>> headers;
  // The body; none is an empty one.
  std::shared_ptr<const std::string> body;
  // Whether the body lives on beside the reply, kept by what made it (a scenario's reply, shared
  // by every request it answers): it is then not among the bytes the reply holds.
  bool sharedBody = false;
  // Waits this long before answering; stop() cuts the wait short and closes the connection.
  std::chrono::milliseconds delay{0};
  // Closes the connection without an answer.
  bool drop = false;
  // The connection's last reply.
  bool close = false;
  // Told on the loop the status the client is given: the reply's when its writing begins, 503 when
  // it is refused for room after all, 0 when the connection ends first (dropped, the client gone,
  // the server stopping).
  Answered answered;

  void setBody(std::string text) { body = std::make_shared<const std::string>(std::move(text)); }
  std::size_t bodyLength() const { return body ? body->size() : 0; }
};

struct ServerHooks {
  // On the loop, once a request's body is read: the bytes its handling takes besides its body
  // (the body read as JSON, an envelope opened, its record line), held before handle() runs. Quick,
  // and it must take no lock that a handler holds while it works: the loop would wait for it.
  std::function<std::size_t(const ServedRequest&)> extraBytes;
  // On a worker thread: the reply to a request. Its body is held among the bytes held at once from
  // when it reaches the loop until it is written (but a shared one); one that does not fit waits
  // for room, in the order replies came, within the write time.
  std::function<ServedReply(ServedRequest&)> handle;
  // Whenever a count of counts() may have changed; any thread, quick, takes no lock of the server.
  std::function<void()> changed;
};

struct ServerOptions {
  std::string bindAddress;
  int plainPort = 0;
  int securePort = 0;
  // Served only with both TLS files.
  int tlsPort = 0;
  std::optional<std::filesystem::path> tlsCertFile;
  std::optional<std::filesystem::path> tlsKeyFile;
  // The longest request body taken, as sent (chunk framing included) and as decoded.
  std::size_t maximumRequestLength = 0;
  std::shared_ptr<HeldBytes> held;
  // How long the oldest request waits for held bytes.
  std::chrono::milliseconds heldBytesWait = kHeldBytesWait;
  // How long a reply may wait for room and then be written.
  std::chrono::milliseconds writeTime = kWriteTime;
  // Connections open at once; 0 takes the descriptor limit less a reserve.
  std::size_t maximumConnections = 0;
  // Threads that run the route handlers.
  std::size_t workerThreads = 8;
  // For tests: each handler, each resume of a request posted to the loop and each reply's writing
  // is delayed by a random time up to this, so that no order of events that one machine happens to
  // give is taken for granted. 0: off.
  std::chrono::microseconds shakeUpTo{0};
};

// What the server is doing now.
struct ServerCounts {
  // Connections accepted on every port since start(), and open now.
  std::size_t accepted = 0;
  std::size_t open = 0;
  // Requests whose handler is running or waiting for a worker, and those whose handler has returned
  // since start().
  std::size_t handling = 0;
  std::size_t handled = 0;
  // Replies made and not yet written, their delays and waits for room included.
  std::size_t replies = 0;
};

class HttpServer {
 public:
  // Binds every port and starts serving; fails when a port cannot be bound or the TLS files cannot
  // be used ("cannot bind <address>:<port>", "cannot use the TLS certificate … with the key …").
  static std::expected<std::unique_ptr<HttpServer>, std::string> start(ServerOptions options, ServerHooks hooks);
  // Stops serving: closes every connection (a delayed reply is cut short), waits for the handlers
  // that run, and joins every thread.
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  int port(PortKind kind) const;
  // Connections accepted on every port.
  std::size_t accepted() const;
  ServerCounts counts() const;

  struct Impl;

 private:
  explicit HttpServer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace talvex::gateway::internal

#endif  // GATEWAY_INTERNAL_HTTP_SERVER_H_
