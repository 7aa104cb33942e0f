// The gateway's servers: cpp-httplib's server (and, for https, its TLS server, whose handshake is
// taken here with OpenSSL on the server's context), reading each connection through a stream of
// its own. The stream reads each request's head ahead, once and within bounds, and keeps it, so
// that the gateway can record the header fields the library leaves out (a field sent with an empty
// value, such as "Authorization:"); it hands the library at most the server's body bound of each
// request's body, as sent (chunk framing and form boundaries included).
//
// Each port serves its connections on kWorkerThreads threads. A connection keeps its thread while
// a request of its own is read and answered; between requests it gives the thread up whenever
// another connection waits for one, and goes to the back of the line, so that no set of clients
// holds a port by keeping their connections busy or open. So that slow clients free their threads,
// a connection's time is bounded: the next request's first byte must come within the keep-alive
// time (5 s), its head must arrive whole within kHeadTime of that byte (over TLS, of the start of
// the handshake for the connection's first request), and its body at kMinimumBodyRate at least
// once kBodyGraceTime has passed; past either the request is answered 408 and the connection
// closed.
//
// The request bytes held at once are bounded across every connection of the servers that share a
// HeldBytes: each request holds the bytes of its body as they arrive, and as decoded where the
// route handler holds more (holdRequestBytes()), until it ends; a request that would pass the bound
// is read no further (the route handler answers 503). When a request that held a large body ends,
// the memory it freed is given back to the system.
//
// Past a bound the connection is answered and closed: 431 for a head past kMaximumHeadLength or
// kMaximumHeadLines or a line past kMaximumHeadLineLength, 408 for a head that stopped coming; for a
// body, the route handler answers (413, 408, 503) and asks for the close with closeWith(). A reply
// after which the connection closes says "Connection: close" once and carries no Keep-Alive field.
// The close reads and drops what the client still sends for a moment, so that the reply is not lost
// to a reset.
//
// Thread contract: the functions below the classes are called by a route handler, on the thread
// that serves the connection; they act on the request that thread serves. "A RecordingServer's
// connection" below means either server's. HeldBytes may be used from any thread.
#ifndef GATEWAY_INTERNAL_RECORDING_SERVER_H_
#define GATEWAY_INTERNAL_RECORDING_SERVER_H_

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <httplib.h>

namespace talvex::gateway::internal {

// The bounds of a request's head: its request line and header fields, up to the empty line that
// ends it. curl's requests from the framework are a few hundred bytes in a dozen lines.
inline constexpr std::size_t kMaximumHeadLength = 64u << 10;
// Lines of the head, the request line included, the empty line not.
inline constexpr std::size_t kMaximumHeadLines = 200;
// One line of the head, its line end included: the server library's own bound of a header line.
inline constexpr std::size_t kMaximumHeadLineLength = 8u << 10;

// Threads that serve each port's connections.
inline constexpr std::size_t kWorkerThreads = 16;
// How long a request's head may take to arrive, from its first byte. A client sends it in one piece.
inline constexpr std::chrono::seconds kHeadTime{5};
// A body must arrive at kMinimumBodyRate bytes a second at least, counted from the end of its head,
// once kBodyGraceTime has passed: a body of n bytes has kBodyGraceTime + n / kMinimumBodyRate.
// Clients on loopback send hundreds of megabytes a second.
inline constexpr std::chrono::seconds kBodyGraceTime{5};
inline constexpr std::size_t kMinimumBodyRate = 1u << 20;

// How long the oldest request that holds bytes waits for others to give theirs back before it is
// refused as not held.
inline constexpr std::chrono::seconds kHeldBytesWait{5};

// The request bytes held at once, shared by servers: bytes are taken while a request is read and
// given back when it ends. The requests that hold bytes stand in line by when they began to: when
// the bytes run out, the oldest waits (kHeldBytesWait at most) for what the others give back, and
// the others are refused at once. So of several large bodies arriving together, which together pass
// the bound, the oldest is served and the rest are refused, where each would otherwise take a share
// and every one of them be refused.
class HeldBytes {
 public:
  explicit HeldBytes(std::size_t maximum) : maximum_(maximum) {}
  HeldBytes(const HeldBytes&) = delete;
  HeldBytes& operator=(const HeldBytes&) = delete;

  // A request's place in line, taken when it first holds bytes and left when it ends.
  std::uint64_t enter();
  void leave(std::uint64_t place);

  // Takes `n` more bytes for the request at `place`; false, taking none, when that would pass the
  // maximum and the request is not the oldest, or is and enough was not given back in time (or it
  // may not wait).
  bool take(std::size_t n, std::uint64_t place, bool mayWait);
  void give(std::size_t n);

 private:
  const std::size_t maximum_;
  std::mutex mutex_;  // guards everything below
  std::condition_variable givenBack_;
  std::size_t held_ = 0;
  std::uint64_t next_ = 0;
  std::set<std::uint64_t> places_;
  // Whether the oldest request waits: what is given back meanwhile goes to it.
  bool oldestWaits_ = false;
};

class ConnectionQueue;

// What the servers of one gateway share.
struct ServerBounds {
  // The most bytes of one request's body read from the connection.
  std::size_t maximumBodyLength;
  // The bound of the request bytes held at once.
  std::shared_ptr<HeldBytes> held;
  // Counts the connections the servers accept.
  std::shared_ptr<std::atomic<std::size_t>> accepted;
};

class RecordingServer final : public httplib::Server {
 public:
  explicit RecordingServer(ServerBounds bounds);

 private:
  bool process_and_close_socket(socket_t sock) override;

  ServerBounds bounds_;
  ConnectionQueue* queue_ = nullptr;  // made by the library when it listens
};

// The same over TLS, with the certificate chain (PEM, leaf first) and private key of the files
// given; is_valid() tells whether the library could use them.
class RecordingTlsServer final : public httplib::SSLServer {
 public:
  RecordingTlsServer(const char* certificateFile, const char* privateKeyFile, ServerBounds bounds);

 private:
  bool process_and_close_socket(socket_t sock) override;

  ServerBounds bounds_;
  ConnectionQueue* queue_ = nullptr;
};

// The header fields of the request the calling thread serves, as sent (values without the spaces
// around them), or nullopt on a thread that does not serve a RecordingServer's connection.
std::optional<std::vector<std::pair<std::string, std::string>>> sentHeaderFields();

// Why the body of the request the calling thread serves was read no further: it passed the
// server's bound, it came too slowly, or holding it would pass the bound of the bytes held at once.
// `none` on a thread that does not serve a RecordingServer's connection.
enum class BodyStop { none, tooLong, tooSlow, notHeld };
BodyStop bodyStop();

// Makes the request the calling thread serves hold `n` bytes at least (its body as decoded, say)
// until it ends; false, with bodyStop() notHeld, when that would pass the bound of the bytes held
// at once. True on a thread that does not serve a RecordingServer's connection.
bool holdRequestBytes(std::size_t n);

// Marks the request the calling thread serves as one the gateway routes (its pre-routing handler
// ran): a reply to a request that was not is the connection's last.
void markRouted();

// Marks `res` as the connection's last reply ("Connection: close") and closes the calling thread's
// connection once it is written (the mark alone on a thread that does not serve a RecordingServer's
// connection).
void closeWith(httplib::Response& res);

// The header fields of a request's head (its request line, then one field a line, each ending in
// CRLF, up to the empty line), as sent; a line without a colon is left out.
std::vector<std::pair<std::string, std::string>> headerFieldsOf(std::string_view head);

}  // namespace talvex::gateway::internal

#endif  // GATEWAY_INTERNAL_RECORDING_SERVER_H_
