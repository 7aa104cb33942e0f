#include "gateway/internal/http_server.h"

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <list>
#include <mutex>
#include <random>
#include <span>
#include <thread>

#include <openssl/ssl.h>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/http/span_body.hpp>

#include "gateway/internal/admission.h"
#include "gateway/internal/content_decoding.h"
#include "gateway/internal/header_text.h"
#include "gateway/internal/request_cost.h"

namespace talvex::gateway::internal {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// How long a connection closed after a refusal still reads what its client sends before it closes:
// closing a socket with unread bytes resets the connection, and the client may then lose the reply.
constexpr std::chrono::seconds kLingerTime{2};
// A timer that finds bytes waiting at the socket looks again after this long: the loop was behind.
constexpr std::chrono::milliseconds kBehindGrace{100};
// Bytes waiting at the socket that show the client is ahead of the server, not slow.
constexpr std::size_t kClientAhead = 64u << 10;
// The read buffer of a body, taken from the head bytes when they are free.
constexpr std::size_t kBodyReadBuffer = 64u << 10;
// The read buffer a head of the longest kind needs: the head and the start of what follows it.
constexpr std::size_t kHeadReadBuffer = kMaximumHeadLength + kBaseReadBuffer;
// Descriptors kept for the rest of the process (files, the listening sockets, the record file).
constexpr std::size_t kReservedDescriptors = 256;
// The decoded bytes one request's body makes in one turn of the loop, before the loop serves others:
// beside four clients posting bombs on a loaded machine, 256 KiB answered a GET in about 0.2 s
// where 1 MiB took about 1.3 s.
constexpr std::size_t kDecodeSlice = 256u << 10;
// Past this length a body of no declared length is given the room of the longest body at once.
constexpr std::size_t kGrownBody = 1u << 20;
// How soon an accept that found no descriptor and no connection to close tries again.
constexpr std::chrono::milliseconds kAcceptRetry{10};

std::string_view view(beast::string_view text) { return {text.data(), text.size()}; }

// Where the parser hands a body's bytes, unchunked.
class BodySink {
 public:
  virtual bool take(const char* data, std::size_t n) = 0;

 protected:
  ~BodySink() = default;
};

// A Beast body that hands its bytes to a BodySink as they are parsed.
struct SinkBody {
  struct value_type {
    BodySink* sink = nullptr;
  };

  class reader {
   public:
    template <bool isRequest, class Fields>
    reader(http::header<isRequest, Fields>&, value_type& body) : body_(body) {}

    void init(const boost::optional<std::uint64_t>&, beast::error_code& ec) { ec = {}; }

    template <class Buffers>
    std::size_t put(const Buffers& buffers, beast::error_code& ec) {
      std::size_t n = 0;
      for (const auto buffer : beast::buffers_range_ref(buffers)) {
        if (!body_.sink->take(static_cast<const char*>(buffer.data()), buffer.size())) {
          ec = http::error::body_limit;
          return n;
        }
        n += buffer.size();
      }
      ec = {};
      return n;
    }

    void finish(beast::error_code& ec) { ec = {}; }

   private:
    value_type& body_;
  };
};

using RequestParser = http::request_parser<SinkBody>;

// Random delays for tests (ServerOptions::shakeUpTo): none when off.
class Shaker {
 public:
  explicit Shaker(std::chrono::microseconds upTo) : upTo_(upTo) {}
  bool on() const { return upTo_.count() > 0; }
  // A delay between none and the most, drawn anew each time; any thread.
  std::chrono::microseconds next() const {
    if (!on()) return {};
    thread_local std::minstd_rand random(std::random_device{}());
    return std::chrono::microseconds(std::uniform_int_distribution<long long>(0, upTo_.count())(random));
  }
  // Runs `f` on `loop`: posted, and when shaking after a random delay.
  template <class F>
  void post(asio::io_context& loop, F&& f) const {
    if (!on()) return asio::post(loop, std::forward<F>(f));
    asio::post(loop, [&loop, delay = next(), f = std::forward<F>(f)]() mutable {
      auto timer = std::make_shared<asio::steady_timer>(loop, delay);
      timer->async_wait([timer, f = std::move(f)](const beast::error_code&) mutable { f(); });
    });
  }

 private:
  const std::chrono::microseconds upTo_;
};

// The loop as seen from other threads: a callback from a worker thread (bytes given back, a reply)
// reaches the loop only while it runs.
class LoopHandle {
 public:
  LoopHandle(asio::io_context& loop, std::chrono::microseconds shakeUpTo) : loop_(&loop), shaker_(shakeUpTo) {}

  template <class F>
  void post(F&& f) {
    std::lock_guard lock(mutex_);
    if (loop_ != nullptr) shaker_.post(*loop_, std::forward<F>(f));
  }
  void detach() {
    std::lock_guard lock(mutex_);
    loop_ = nullptr;
  }

 private:
  std::mutex mutex_;
  asio::io_context* loop_;
  const Shaker shaker_;
};

class ConnectionBase;

}  // namespace

struct HttpServer::Impl {
  Impl(ServerOptions options, ServerHooks hooks)
      : options(std::move(options)),
        hooks(std::move(hooks)),
        workers(std::max<std::size_t>(1, this->options.workerThreads)),
        shaker(this->options.shakeUpTo),
        handle(std::make_shared<LoopHandle>(loop, this->options.shakeUpTo)),
        headBytes(std::make_shared<HeadBytes>(kMaximumHeadBytes)) {}

  struct Listener {
    PortKind kind;
    tcp::acceptor acceptor;
    int port = 0;
  };

  ServerOptions options;
  ServerHooks hooks;
  asio::io_context loop{1};
  asio::thread_pool workers;
  const Shaker shaker;
  std::shared_ptr<LoopHandle> handle;
  std::optional<ssl::context> tls;
  std::vector<std::unique_ptr<Listener>> listeners;
  std::thread loopThread;
  std::atomic<std::size_t> accepted{0};
  // What counts() says besides: written on the loop (handling also on the workers), read anywhere.
  std::atomic<std::size_t> openCount{0};
  std::atomic<std::size_t> handling{0};
  std::atomic<std::size_t> handled{0};
  std::atomic<std::size_t> replies{0};
  std::shared_ptr<HeadBytes> headBytes;

  void changed() const {
    if (hooks.changed) hooks.changed();
  }

  // On the loop's thread only.
  // Every open connection, in one of three lists by what it does, each in the order the connections
  // came into it: the server owns them until they close. Between requests (a lingering one too):
  std::list<std::shared_ptr<ConnectionBase>> idle;
  // Waiting for a head (over TLS its handshake first), nothing admitted yet:
  std::list<std::shared_ptr<ConnectionBase>> waiting;
  // A request admitted: its body, its handler, its delay or its reply under way.
  std::list<std::shared_ptr<ConnectionBase>> busy;
  std::size_t maximumConnections = 0;
  bool stopping = false;

  std::size_t open() const { return idle.size() + waiting.size() + busy.size(); }
  void accept(Listener& listener);
  void startConnection(PortKind kind, tcp::socket socket);
  // Closes the connection idle the longest, or else the one that has waited the longest for a head;
  // false when every connection has a request under way.
  bool evictOne();
  void closeEvery();
  void stop();
};

namespace {

class ConnectionBase : public std::enable_shared_from_this<ConnectionBase> {
 public:
  explicit ConnectionBase(HttpServer::Impl& server) : server_(server) {}
  virtual ~ConnectionBase() = default;

  // Closes the connection at once; what is under way ends.
  virtual void closeNow() = 0;

 protected:
  using List = std::list<std::shared_ptr<ConnectionBase>>;

  // Lists the connection, at the back of `list`.
  void enter(List& list) {
    list.push_back(shared_from_this());
    place_ = std::prev(list.end());
    list_ = &list;
    server_.openCount.fetch_add(1, std::memory_order_relaxed);
    server_.changed();
  }
  // Moves it to the back of `list`, unless it is there already (it keeps its place then).
  void stand(List& list) {
    if (list_ == nullptr || list_ == &list) return;
    list.splice(list.end(), *list_, place_);
    list_ = &list;
  }
  void leave() {
    if (list_ == nullptr) return;
    std::exchange(list_, nullptr)->erase(place_);
    server_.openCount.fetch_sub(1, std::memory_order_relaxed);
    server_.changed();
  }

  HttpServer::Impl& server_;

 private:
  List::iterator place_;
  List* list_ = nullptr;
};

template <class Stream>
class Connection final : public ConnectionBase, private BodySink {
 public:
  static constexpr bool kTls = !std::is_same_v<Stream, tcp::socket>;

  Connection(HttpServer::Impl& server, PortKind kind, Stream stream)
      : ConnectionBase(server), kind_(kind), stream_(std::move(stream)), timer_(server.loop) {
    beast::error_code ec;
    localPort_ = beast::get_lowest_layer(stream_).local_endpoint(ec).port();
    buffer_->max_size(allowance_);
  }

  void start() {
    enter(server_.waiting);
    accepted_ = Clock::now();
    if constexpr (kTls) {
      setPhase(Phase::handshake);
      deadline_ = accepted_ + kHeadTime;
      arm();
      stream_.async_handshake(ssl::stream_base::server, [self = self()](const beast::error_code& ec) {
        self->guarded([&] { self->onHandshake(ec); });
      });
    } else {
      beginRequest();
    }
  }

  void closeNow() override {
    if (phase_ == Phase::closed) return;
    phase_ = Phase::closed;
    // The server's reference goes; the operations still under way keep the connection until they end.
    const auto keep = self();
    leave();
    timer_.cancel();
    beast::error_code ec;
    beast::get_lowest_layer(stream_).close(ec);
    stopWaitingForHeadBytes();
    // Giving the bytes back also ends a wait for more.
    request_.hold.release();
    headHold_.release();
    replyHold_.release();
    parser_.reset();
    decoder_.reset();
    encoded_ = {};
    request_ = {};
    // A reply not yet written is told that nobody got it.
    pending_.reset();
    countReply(false);
    giveBackAllowance();
    // The read buffer and the reply go with the connection, once the operations that use them end.
  }

 private:
  enum class Phase { handshake, idle, head, body, heldWait, handling, replyWait, delay, writing, lingering, closed };
  // What follows when held bytes are granted.
  enum class AfterHold { body, handler };

  std::shared_ptr<Connection> self() { return std::static_pointer_cast<Connection>(shared_from_this()); }

  // Runs one step of the connection; what it throws (out of memory, say) closes the connection, so
  // that nothing is left under way with nobody to end it.
  template <class F>
  void guarded(F&& step) {
    try {
      step();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "talvex-gateway: a connection failed: %s\n", e.what());
      closeNow();
    }
  }

  // Whether a reply is counted among those made and not yet written.
  void countReply(bool counted) {
    if (replyCounted_ == counted) return;
    replyCounted_ = counted;
    if (counted) {
      server_.replies.fetch_add(1, std::memory_order_relaxed);
    } else {
      server_.replies.fetch_sub(1, std::memory_order_relaxed);
    }
    server_.changed();
  }

  // Enters a phase, and the list of connections that the phase belongs to: a connection that is
  // closed to make room for a new one must have no request under way.
  void setPhase(Phase phase) {
    phase_ = phase;
    switch (phase) {
      case Phase::idle:
        // A connection's first request has not begun: it waits for its first head.
        return stand(firstRequest_ ? server_.waiting : server_.idle);
      case Phase::lingering:
        return stand(server_.idle);
      case Phase::handshake:
      case Phase::head:
        return stand(server_.waiting);
      case Phase::body:
      case Phase::heldWait:
      case Phase::handling:
      case Phase::replyWait:
      case Phase::delay:
      case Phase::writing:
        return stand(server_.busy);
      case Phase::closed:
        return;
    }
  }

  void onHandshake(const beast::error_code& ec) {
    if (phase_ == Phase::closed) return;
    if (ec) return closeNow();
    beginRequest();
  }

  // Waits for the next request, whose bytes may have come already.
  void beginRequest() {
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(kMaximumHeadLength));
    parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
    // The head alone first: its body is read only once it is admitted.
    parser_->eager(false);
    parser_->get().body().sink = this;
    headLength_ = lineLength_ = lines_ = scanned_ = consumed_ = headHeld_ = 0;
    headEnded_ = false;
    sinkStop_ = 0;
    encoded_.clear();
    encodedAt_ = 0;
    request_ = {};
    request_.port = kind_;
    request_.localPort = localPort_;
    request_.hold = server_.options.held->open();
    setPhase(Phase::idle);
    // The first request's head, and a TLS handshake before it, within kHeadTime of the accept.
    deadline_ = firstRequest_ ? accepted_ + kHeadTime : Clock::now() + kKeepAliveTime;
    arm();
    if (buffer_->size() > 0) {
      beginHead();
      return process();
    }
    read();
  }

  void beginHead() {
    setPhase(Phase::head);
    if (!firstRequest_) deadline_ = Clock::now() + kHeadTime;
    // A head is given the server's delays within as much time again, no more.
    headGraceEnd_ = deadline_ + kHeadTime;
  }

  void arm() {
    timer_.expires_at(deadline_);
    timer_.async_wait([self = self()](const beast::error_code& ec) {
      if (!ec) self->guarded([&] { self->onTimer(); });
    });
  }

  void onTimer() {
    if (phase_ == Phase::closed) return;
    const auto now = Clock::now();
    if (now < deadline_) return arm();
    switch (phase_) {
      case Phase::handshake:
      case Phase::idle:
        return closeNow();
      case Phase::head:
        if (headTicket_) return;  // waiting for head bytes: not the client's time
        // Bytes at the socket came while the loop was busy: the server is behind, not the client.
        if (waitingAtSocket() > 0 && now < headGraceEnd_) {
          deadline_ = now + kBehindGrace;
          return arm();
        }
        return refuse(408);
      case Phase::body:
        return checkBodyRate(now);
      case Phase::heldWait:
        // What it waits for is held only by finished requests (replies, record lines being written),
        // which are certain to give it back: it waits on, up to kFinishedBytesWait in all.
        if (now < heldWaitEnd_ && request_.hold.waitsOnlyForFinished()) {
          deadline_ = std::min(now + server_.options.heldBytesWait, heldWaitEnd_);
          return arm();
        }
        // A grant that came meanwhile continues the request on its own.
        if (request_.hold.cancelWait()) return refuse(503);
        return;
      case Phase::replyWait:
        // No room came within the write time: the client is told so, not left waiting.
        if (replyHold_.cancelWait()) return refuse(503);
        return;
      case Phase::delay:
        return startReply();
      case Phase::writing:
      case Phase::lingering:
        return closeNow();
      case Phase::handling:
      case Phase::closed:
        return;
    }
  }

  // The body's rate is looked at every second, over the last kBodyWindow of the time the server
  // waited for its bytes (a read pending): time spent decoding them is the server's, not the
  // client's.
  void startBodyWindow() {
    window_.fill(0);
    windowAt_ = 0;
    windowSeconds_ = 0;
    slotWaited_ = {};
    waitingSince_ = Clock::now();
    deadline_ = waitingSince_ + std::chrono::seconds(1);
    arm();
  }

  void checkBodyRate(Clock::time_point now) {
    if (reading_) noteWaited(now);
    if (slotWaited_ >= std::chrono::seconds(1) && bodyTooSlow()) return refuse(408);
    deadline_ = now + std::chrono::seconds(1);
    arm();
  }

  void noteWaited(Clock::time_point now) {
    if (now > waitingSince_) slotWaited_ += now - waitingSince_;
    waitingSince_ = now;
  }

  // Closes the window's current second of waiting; true when the body came too slowly over the
  // last kBodyWindow of them.
  bool bodyTooSlow() {
    slotWaited_ -= std::chrono::seconds(1);
    const std::size_t seconds = window_.size();
    if (++windowSeconds_ >= seconds) {
      std::size_t came = 0;
      for (std::size_t bytes : window_) came += bytes;
      // Bytes waiting at the socket in that number show that the server is behind, not the client.
      if (came < kMinimumBodyRate * seconds && waitingAtSocket() < kClientAhead && !decodingLeft()) return true;
    }
    windowAt_ = (windowAt_ + 1) % seconds;
    window_[windowAt_] = 0;
    return false;
  }

  std::size_t waitingAtSocket() {
    beast::error_code ec;
    const std::size_t n = beast::get_lowest_layer(stream_).available(ec);
    return ec ? 0 : n;
  }

  // Reads what the connection sends next, within the connection's read buffer.
  void read() {
    // A read under way (one that watched for the client's close) goes on with what it brings.
    if (reading_) return;
    std::size_t room = allowance_ > buffer_->size() ? allowance_ - buffer_->size() : 0;
    if (room == 0) {
      if (parser_->is_header_done() || allowance_ >= kHeadReadBuffer) return refuse(431);
      return askForHeadBytes();
    }
    readSome(room);
  }

  void readSome(std::size_t room) {
    reading_ = true;
    waitingSince_ = Clock::now();
    stream_.async_read_some(buffer_->prepare(room), [self = self()](const beast::error_code& ec, std::size_t n) {
      self->guarded([&] { self->onRead(ec, n); });
    });
  }

  // While a request is handled, delayed, or its reply waits or is written, a read stays pending, so
  // that a client that has gone is seen at once: its connection is closed and its reply dropped.
  // What it sends meanwhile (the next request) is kept for later, up to the read buffer; once that
  // is full nothing more is read until the reply is written.
  bool watching() const {
    switch (phase_) {
      case Phase::heldWait:
        return afterHold_ == AfterHold::handler;
      case Phase::handling:
      case Phase::replyWait:
      case Phase::delay:
        return true;
      case Phase::writing:
        return !refusing_;
      default:
        return false;
    }
  }

  void watch() {
    if (reading_ || !watching()) return;
    const std::size_t room = allowance_ > buffer_->size() ? allowance_ - buffer_->size() : 0;
    if (room > 0) readSome(room);
  }

  // A head longer than the base buffer takes the buffer of the longest head from the head bytes;
  // until they are free it reads no more, and its time stands still.
  void askForHeadBytes() {
    const std::size_t wanted = kHeadReadBuffer - allowance_;
    auto handle = server_.handle;
    auto headBytes = server_.headBytes;
    std::weak_ptr<ConnectionBase> weak = weak_from_this();
    auto ticket = server_.headBytes->take(wanted, [handle, headBytes, weak, wanted] {
      handle->post([headBytes, weak, wanted] {
        if (auto base = weak.lock()) {
          auto& connection = static_cast<Connection&>(*base);
          return connection.guarded([&] { connection.onHeadBytesGranted(wanted); });
        }
        headBytes->give(wanted);
      });
    });
    if (!ticket) return useHeadBytes(wanted);
    headTicket_ = *ticket;
    pausedFor_ = deadline_ - Clock::now();
  }

  void onHeadBytesGranted(std::size_t granted) {
    // A wait given up (the connection refused or closed) whose grant came all the same.
    if (!headTicket_) return server_.headBytes->give(granted);
    headTicket_.reset();
    deadline_ = Clock::now() + std::max(pausedFor_, Clock::duration::zero());
    headGraceEnd_ = deadline_ + kHeadTime;
    arm();
    useHeadBytes(granted);
  }

  void useHeadBytes(std::size_t granted) {
    allowance_ += granted;
    buffer_->max_size(allowance_);
    read();
  }

  // Gives up a wait for head bytes; a grant already on its way gives them back when it comes.
  void stopWaitingForHeadBytes() {
    if (!headTicket_) return;
    server_.headBytes->cancel(*headTicket_);
    headTicket_.reset();
  }

  // A new read buffer of the allowance, holding what the old one had not handed out.
  void renewBuffer() {
    auto fresh = std::make_unique<beast::flat_buffer>();
    fresh->max_size(allowance_);
    if (const std::size_t left = buffer_->size(); left > 0) {
      fresh->commit(asio::buffer_copy(fresh->prepare(left), buffer_->data()));
    }
    buffer_ = std::move(fresh);
  }

  void giveBackAllowance() {
    if (allowance_ > kBaseReadBuffer) server_.headBytes->give(allowance_ - kBaseReadBuffer);
    allowance_ = kBaseReadBuffer;
  }

  void onRead(const beast::error_code& ec, std::size_t n) {
    reading_ = false;
    if (phase_ == Phase::closed) return;
    if (phase_ == Phase::lingering) {
      if (ec) return closeNow();
      return linger();
    }
    // A connection that ends or fails within a request has nobody to answer.
    if (ec) return closeNow();
    buffer_->commit(n);
    // A refusal is being written: what else comes is dropped.
    if (phase_ == Phase::writing && refusing_) return buffer_->consume(buffer_->size());
    if (watching()) return watch();
    if (phase_ == Phase::idle) beginHead();
    if (phase_ == Phase::body) {
      window_[windowAt_] += n;
      noteWaited(Clock::now());
    }
    process();
  }

  // Whether the head read so far keeps within its bounds; notes where it ends. Lines are found with
  // memchr, and their bounds checked once per line (and once for the unfinished last one).
  bool scanHead() {
    const auto data = buffer_->data();
    const char* bytes = static_cast<const char*>(data.data());
    while (scanned_ < data.size() && !headEnded_) {
      const std::size_t left = data.size() - scanned_;
      const auto* end = static_cast<const char*>(std::memchr(bytes + scanned_, '\n', left));
      const std::size_t n = end == nullptr ? left : static_cast<std::size_t>(end - (bytes + scanned_)) + 1;
      scanned_ += n;
      headLength_ += n;
      lineLength_ += n;
      if (lineLength_ > kMaximumHeadLineLength || headLength_ > kMaximumHeadLength) return false;
      if (end == nullptr) break;
      if (lineLength_ <= 2 && lines_ > 0) {
        headEnded_ = true;
      } else if (++lines_ > kMaximumHeadLines) {
        return false;
      }
      lineLength_ = 0;
    }
    return true;
  }

  // Parses what the buffer holds: the head, then as much of the body as has come.
  void process() {
    sliceLeft_ = kDecodeSlice;
    for (;;) {
      if (decodingLeft()) {
        switch (decodeSlice()) {
          case Decoded::failed:
            return refuse(sinkStop_ != 0 ? sinkStop_ : 400);
          case Decoded::paused:
            return resumeLater();
          case Decoded::drained:
            break;
        }
        if (parser_->is_done()) return complete();
      }
      const bool headerDone = parser_->is_header_done();
      if (!headerDone && !scanHead()) return refuse(431);
      if (headerDone && !parser_->is_done() && decoder_->passesThrough()) {
        // The body's bytes are held before they are parsed: at most what the buffer holds (a decoded
        // body's are held as they are made).
        std::size_t total = request_.body.size() + buffer_->size();
        if (const auto length = parser_->content_length()) total = std::min<std::uint64_t>(total, *length);
        switch (holdBody(total)) {
          case HeldBytes::Hold::Result::taken:
            break;
          case HeldBytes::Hold::Result::waiting:
            return;
          case HeldBytes::Hold::Result::refused:
            return refuse(503);
        }
      }
      beast::error_code ec;
      const std::size_t used = parser_->put(buffer_->data(), ec);
      buffer_->consume(used);
      consumed_ += used;
      scanned_ = scanned_ > used ? scanned_ - used : 0;
      if (ec == http::error::need_more) {
        if (decodingLeft()) continue;
        return read();
      }
      if (ec) {
        if (sinkStop_ != 0) return refuse(sinkStop_);
        if (ec == http::error::header_limit) return refuse(431);
        return refuse(400);
      }
      if (!headerDone && parser_->is_header_done() && !admit()) return;
      if (parser_->is_header_done() && consumed_ > headLength_ &&
          consumed_ - headLength_ > server_.options.maximumRequestLength) {
        return refuse(413);
      }
      if (decodingLeft()) continue;
      if (parser_->is_done()) return complete();
      if (used == 0) return read();
    }
  }

  enum class Decoded { drained, paused, failed };

  bool decodingLeft() const { return decoder_ && (encodedAt_ < encoded_.size() || decoder_->pending()); }

  // Decodes what the parser handed out, up to what is left of this turn's slice.
  Decoded decodeSlice() {
    while (decodingLeft()) {
      if (sliceLeft_ == 0) return Decoded::paused;
      const std::size_t before = request_.body.size();
      const auto used =
          decoder_->decode(std::span<const char>(encoded_).subspan(encodedAt_), sliceLeft_,
                           [this](std::span<const char> piece) { return keep(piece.data(), piece.size()); });
      if (!used) return Decoded::failed;
      // What the decoder made for itself while it read (a window, tables) is held as well, output
      // or not.
      if (!holdDecoding()) return Decoded::failed;
      encodedAt_ += *used;
      if (encodedAt_ == encoded_.size()) {
        encoded_.clear();
        encodedAt_ = 0;
      }
      const std::size_t made = request_.body.size() - before;
      // A decoder that neither takes nor makes anything, and still has work, is stuck: its bytes are
      // broken. (Having nothing more to give is no fault: a full piece may have had nothing behind it.)
      if (*used == 0 && made == 0 && decodingLeft()) return Decoded::failed;
      sliceLeft_ -= std::min(made, sliceLeft_);
    }
    return Decoded::drained;
  }

  // Goes on with the body in a later turn, once the loop has served the others.
  void resumeLater() {
    if (std::exchange(resumePosted_, true)) return;
    server_.shaker.post(server_.loop, [self = self()] {
      self->resumePosted_ = false;
      if (self->phase_ == Phase::body) self->guarded([&] { self->process(); });
    });
  }

  // Admits the request whose head was just read, or refuses it unread; true when its body may be
  // read.
  bool admit() {
    auto& message = parser_->get();
    request_.method = std::string(message.method_string());
    request_.target = std::string(message.target());
    request_.version = message.version();
    request_.headers.reserve(std::distance(message.begin(), message.end()));
    for (const auto& field : message) {
      request_.headers.emplace_back(std::string(view(field.name_string())), std::string(trimmed(view(field.value()))));
    }
    setPhase(Phase::body);
    const Admission admission = admitHead(message, server_.options.maximumRequestLength);
    if (!admission.admitted()) {
      refuse(admission.refusal);
      return false;
    }
    requestVersion_ = message.version();
    keepAlive_ = admission.keepAlive;
    // The head, as the request keeps it, is held from here on: requests waiting for a worker, or for
    // their record lines, hold theirs. It stands aside from the line until the body is read: a head
    // alone makes no request the oldest.
    headHeld_ = headBytes(request_);
    headHold_ = server_.options.held->openAside();
    if (headHold_.holdAtLeast(headHeld_, {}) != HeldBytes::Hold::Result::taken) {
      refuse(503);
      return false;
    }
    decoder_ = ContentDecoder::forCoding(admission.coding);
    // A decoder's state is held from when it is made, before it has decoded anything.
    if (!decoder_->passesThrough() && !holdDecoding()) {
      refuse(503);
      return false;
    }
    const auto length = admission.contentLength;
    const bool body = admission.hasBody;
    // Its pages are used, and its bytes held, only as the body arrives.
    if (length && decoder_->passesThrough()) request_.body.reserve(static_cast<std::size_t>(*length));
    parser_->eager(true);
    // A body is read through a larger buffer while the head bytes have room for it.
    if (body && allowance_ < kBodyReadBuffer && server_.headBytes->tryTake(kBodyReadBuffer - allowance_)) {
      allowance_ = kBodyReadBuffer;
      buffer_->max_size(allowance_);
    }
    startBodyWindow();
    // A client that asks first is told to send its body.
    if (admission.expectsContinue && buffer_->size() == 0) {
      static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
      interimWriting_ = true;
      asio::async_write(stream_, asio::buffer(kContinue), [self = self()](const beast::error_code& ec, std::size_t) {
        self->interimWriting_ = false;
        if (self->phase_ == Phase::closed) return;
        if (ec) return self->closeNow();
        // A reply made meanwhile waited for it.
        if (self->pending_ && self->phase_ == Phase::writing) self->guarded([&] { self->write(); });
      });
    }
    return true;
  }

  HeldBytes::Hold::Result holdBody(std::size_t total) {
    if (total <= request_.hold.holding()) return HeldBytes::Hold::Result::taken;
    auto result = request_.hold.holdAtLeast(total, granted());
    if (result == HeldBytes::Hold::Result::waiting) {
      // The body is not timed while it waits for bytes.
      afterHold_ = AfterHold::body;
      waitForHold();
    }
    return result;
  }

  std::function<void()> granted() {
    auto handle = server_.handle;
    std::weak_ptr<ConnectionBase> weak = weak_from_this();
    return [handle, weak] {
      handle->post([weak] {
        if (auto base = weak.lock()) {
          auto& connection = static_cast<Connection&>(*base);
          connection.guarded([&] { connection.onGranted(); });
        }
      });
    };
  }

  void waitForHold() {
    setPhase(Phase::heldWait);
    deadline_ = Clock::now() + server_.options.heldBytesWait;
    heldWaitEnd_ = std::max(deadline_, Clock::now() + kFinishedBytesWait);
    arm();
    server_.changed();
  }

  void onGranted() {
    if (phase_ == Phase::replyWait) return replyHeld();
    if (phase_ != Phase::heldWait) return;
    if (afterHold_ == AfterHold::handler) return dispatch();
    setPhase(Phase::body);
    startBodyWindow();
    process();
  }

  // The body's bytes as the parser hands them out, unchunked.
  // An encoded body's bytes are kept as sent (a read's worth at most: the parser is not given more
  // until they are decoded), and decoded in slices by process().
  bool take(const char* data, std::size_t n) override {
    if (decoder_->passesThrough()) return keep(data, n);
    encoded_.append(data, n);
    return true;
  }

  bool keep(const char* data, std::size_t n) {
    if (n > server_.options.maximumRequestLength - request_.body.size()) {
      sinkStop_ = 413;
      return false;
    }
    if (!decoder_->passesThrough() && !holdDecoding(n)) return false;
    // A body of no declared length (decoded, or chunked) past kGrownBody gets the room of the
    // longest at once: its pages are used only as it is written, and it is not copied each time it
    // doubles (a copy of 64 MiB into 128 fresh ones kept the loop from everyone else for a quarter
    // of a second).
    if (const std::size_t wanted = request_.body.size() + n; wanted > request_.body.capacity() && wanted > kGrownBody) {
      request_.body.reserve(std::max(wanted, server_.options.maximumRequestLength));
    }
    request_.body.append(data, n);
    return true;
  }

  // A decoded body cannot wait in the middle of its decoding: it is held now or refused (503), with
  // `more` bytes about to be kept, the decoder's own state and the encoded bytes it has still to
  // decode.
  bool holdDecoding(std::size_t more = 0) {
    const std::size_t total = request_.body.size() + more + decoder_->stateBytes() + encoded_.capacity();
    if (request_.hold.holdAtLeast(total, {}) == HeldBytes::Hold::Result::taken) return true;
    sinkStop_ = 503;
    return false;
  }

  void complete() {
    if (decoder_ && !decoder_->finish()) return refuse(400);
    headRequest_ = request_.method == "HEAD";
    parser_.reset();
    decoder_.reset();
    encoded_ = {};
    const std::size_t extra = server_.hooks.extraBytes ? server_.hooks.extraBytes(request_) : 0;
    // From here the request's own hold keeps its head too.
    headHold_.release();
    switch (request_.hold.holdAtLeast(headHeld_ + request_.body.size() + extra, granted())) {
      case HeldBytes::Hold::Result::taken:
        return dispatch();
      case HeldBytes::Hold::Result::waiting:
        afterHold_ = AfterHold::handler;
        waitForHold();
        return watch();
      case HeldBytes::Hold::Result::refused:
        return refuse(503);
    }
  }

  // Hands the request to a worker thread; its reply comes back to the loop.
  void dispatch() {
    setPhase(Phase::handling);
    timer_.cancel();
    // The body's read buffer is not needed until the next request.
    if (buffer_->size() <= kBaseReadBuffer && !reading_) {
      giveBackAllowance();
      renewBuffer();
    }
    server_.handling.fetch_add(1, std::memory_order_relaxed);
    server_.changed();
    auto handle = server_.handle;
    std::weak_ptr<ConnectionBase> weak = weak_from_this();
    asio::post(server_.workers, [this_server = &server_, handle, weak, request = std::move(request_)]() mutable {
      if (this_server->shaker.on()) std::this_thread::sleep_for(this_server->shaker.next());
      ServedReply reply;
      try {
        reply = this_server->hooks.handle(request);
      } catch (...) {
        reply = ServedReply();
        reply.status = 500;
      }
      request = {};
      this_server->handled.fetch_add(1, std::memory_order_relaxed);
      this_server->handling.fetch_sub(1, std::memory_order_relaxed);
      this_server->changed();
      // A reply that does not reach the connection (gone, or the server stopping) is told so when
      // it goes.
      handle->post([weak, reply = std::move(reply)]() mutable {
        if (auto base = weak.lock()) {
          auto& connection = static_cast<Connection&>(*base);
          connection.guarded([&] { connection.answer(std::move(reply)); });
        }
      });
    });
    request_ = {};
    watch();
  }

  void answer(ServedReply reply) {
    if (phase_ != Phase::handling) return;
    if (reply.drop) return closeNow();
    replyLength_ = reply.bodyLength();
    if (headRequest_) reply.body.reset();
    pending_ = std::move(reply);
    // A reply's body is held among the bytes held at once until it is written (but one shared with
    // what made it, which keeps it anyway), so that clients that do not read hold no more than that.
    // One that does not fit waits for room, behind the replies that came before it, within the
    // write time. It is counted once its bytes are held or it waits, so that counts read meanwhile
    // never show a reply without them.
    const std::size_t bytes = pending_->sharedBody ? 0 : pending_->bodyLength();
    replyHold_ = server_.options.held->openAside();
    const auto held = replyHold_.holdAtLeast(bytes, granted());
    countReply(true);
    switch (held) {
      case HeldBytes::Hold::Result::taken:
        return replyHeld();
      case HeldBytes::Hold::Result::waiting:
        setPhase(Phase::replyWait);
        deadline_ = Clock::now() + server_.options.writeTime;
        arm();
        return watch();
      case HeldBytes::Hold::Result::refused:
        // More than could ever be held.
        return refuse(503);
    }
  }

  // The reply's bytes are held: it is written, after its delay.
  void replyHeld() {
    if (pending_->delay.count() > 0) {
      setPhase(Phase::delay);
      deadline_ = Clock::now() + pending_->delay;
      arm();
      return watch();
    }
    startReply();
  }

  void startReply() {
    pending_->answered(pending_->status);
    write();
  }

  // A refusal: the reply, then the connection closed, since the rest of the request is unread.
  void refuse(int status) {
    stopWaitingForHeadBytes();
    // A reply made for the request is not what the client gets.
    if (pending_) pending_->answered(status);
    replyHold_.release();
    ServedReply reply;
    reply.status = status;
    reply.close = true;
    if (status == 405) reply.headers.emplace_back("Allow", std::string(kServedMethods));
    if (status == 503) reply.headers.emplace_back("Retry-After", "1");
    request_.hold.release();
    headHold_.release();
    parser_.reset();
    decoder_.reset();
    encoded_ = {};
    replyLength_ = 0;
    pending_ = std::move(reply);
    refusing_ = true;
    write();
  }

  void write() {
    setPhase(Phase::writing);
    // The reply is written within the write time from now, whatever it waits for first (its "100
    // Continue" being written, a shaking delay).
    if (!shaken_) {
      deadline_ = Clock::now() + server_.options.writeTime;
      arm();
    }
    if (interimWriting_) return;
    if (server_.shaker.on() && !shaken_) {
      shaken_ = true;
      auto pause = std::make_shared<asio::steady_timer>(server_.loop, server_.shaker.next());
      pause->async_wait([self = self(), pause](const beast::error_code&) {
        if (self->phase_ == Phase::writing) self->guarded([&] { self->write(); });
      });
      return;
    }
    shaken_ = false;
    ServedReply& reply = *pending_;
    const bool keep = !reply.close && keepAlive_ && !server_.stopping;
    reply_.emplace();
    auto& res = *reply_;
    res.version(11);
    res.result(static_cast<unsigned>(reply.status));
    for (auto& [name, value] : reply.headers) res.insert(name, value);
    const bool head = headRequest_;
    const std::size_t length = head ? replyLength_ : reply.bodyLength();
    // The body is written from where it lies; the reply keeps it until then.
    replyBody_ = head ? nullptr : std::move(reply.body);
    if (replyBody_) res.body() = http::span_body<const char>::value_type(replyBody_->data(), replyBody_->size());
    res.content_length(length);
    res.keep_alive(keep);
    // An HTTP/1.0 client keeps the connection only when told to.
    if (keep && requestVersion_ < 11) res.set(http::field::connection, "keep-alive");
    closeAfter_ = !keep;
    pending_.reset();
    http::async_write(stream_, res, [self = self()](const beast::error_code& ec, std::size_t) {
      self->guarded([&] { self->onWritten(ec); });
    });
  }

  void onWritten(const beast::error_code& ec) {
    if (phase_ == Phase::closed) return;
    reply_.reset();
    replyBody_.reset();
    replyHold_.release();
    countReply(false);
    if (ec) return closeNow();
    if (closeAfter_) return startLinger();
    endRequest();
    beginRequest();
  }

  // Ends a request the connection outlives: what it kept goes back, down to a few KiB.
  void endRequest() {
    firstRequest_ = false;
    headRequest_ = false;
    keepAlive_ = true;
    requestVersion_ = 11;
    request_ = {};
    refusing_ = false;
    // A read under way (watching for the client's close) fills the buffer it was given.
    if (buffer_->size() <= kBaseReadBuffer && !reading_) {
      giveBackAllowance();
      renewBuffer();
    }
  }

  // Stops sending, then reads and drops what the client still sends until it closes too or
  // kLingerTime has passed.
  void startLinger() {
    setPhase(Phase::lingering);
    beast::error_code ec;
    beast::get_lowest_layer(stream_).shutdown(tcp::socket::shutdown_send, ec);
    request_ = {};
    // A read under way still fills the buffer; it goes with the connection.
    if (!reading_) {
      buffer_->consume(buffer_->size());
      giveBackAllowance();
      renewBuffer();
    }
    deadline_ = Clock::now() + kLingerTime;
    arm();
    linger();
  }

  void linger() {
    if (reading_) return;
    reading_ = true;
    beast::get_lowest_layer(stream_).async_read_some(
        asio::buffer(scratch_), [self = self()](const beast::error_code& ec, std::size_t n) { self->onRead(ec, n); });
  }

  const PortKind kind_;
  Stream stream_;
  asio::steady_timer timer_;
  int localPort_ = 0;
  Phase phase_ = Phase::idle;
  Clock::time_point accepted_;
  Clock::time_point deadline_;
  bool firstRequest_ = true;

  // The read buffer, and how much of it the connection may use (above kBaseReadBuffer taken from
  // the head bytes).
  std::unique_ptr<beast::flat_buffer> buffer_ = std::make_unique<beast::flat_buffer>();
  std::size_t allowance_ = kBaseReadBuffer;
  std::optional<HeadBytes::Ticket> headTicket_;
  Clock::duration pausedFor_{};
  Clock::time_point headGraceEnd_;

  // The request being read.
  std::optional<RequestParser> parser_;
  std::size_t headLength_ = 0, lineLength_ = 0, lines_ = 0, scanned_ = 0;
  // What the request's head takes, held from its admission: aside until its body is read, then in
  // the request's own hold.
  std::size_t headHeld_ = 0;
  HeldBytes::Hold headHold_;
  bool headEnded_ = false;
  std::size_t consumed_ = 0;
  std::optional<ContentDecoder> decoder_;
  // An encoded body's bytes handed out by the parser and not yet decoded, from encodedAt_.
  std::string encoded_;
  std::size_t encodedAt_ = 0;
  // What this turn may still decode.
  std::size_t sliceLeft_ = 0;
  bool resumePosted_ = false;
  int sinkStop_ = 0;
  ServedRequest request_;
  // The body's bytes that came in each of the last seconds, and how many seconds were looked at.
  std::array<std::size_t, static_cast<std::size_t>(kBodyWindow.count())> window_{};
  std::size_t windowAt_ = 0;
  std::size_t windowSeconds_ = 0;
  // The time waited for the body's bytes not yet closed into a second of the window, and since when
  // the pending read has waited.
  Clock::duration slotWaited_{};
  Clock::time_point waitingSince_{};
  AfterHold afterHold_ = AfterHold::body;
  // The latest a wait for held bytes may end.
  Clock::time_point heldWaitEnd_{};
  bool keepAlive_ = true;
  unsigned requestVersion_ = 11;
  bool headRequest_ = false;
  bool reading_ = false;
  bool interimWriting_ = false;

  // The reply.
  std::optional<ServedReply> pending_;
  std::optional<http::response<http::span_body<const char>>> reply_;
  std::shared_ptr<const std::string> replyBody_;
  // Whether a reply is counted in ServerCounts::replies, whether the reply being written is a
  // refusal, and whether its shaking delay is over.
  bool replyCounted_ = false;
  bool refusing_ = false;
  bool shaken_ = false;
  // The reply's body, held until it is written; its length (a HEAD's reply has no body).
  HeldBytes::Hold replyHold_;
  std::size_t replyLength_ = 0;
  bool closeAfter_ = false;
  std::array<char, 4096> scratch_;
};

}  // namespace

void HttpServer::Impl::accept(Listener& listener) {
  listener.acceptor.async_accept(loop, [this, &listener](const beast::error_code& ec, tcp::socket socket) {
    if (stopping) return;
    if (ec == asio::error::operation_aborted) return;
    if (ec) {
      // Out of descriptors: the connection idle the longest makes room, or a handler that ends does.
      const bool outOfDescriptors =
          ec == asio::error::no_descriptors || ec == boost::system::errc::too_many_files_open_in_system;
      if (!outOfDescriptors || evictOne()) return accept(listener);
      auto retry = std::make_shared<asio::steady_timer>(loop, kAcceptRetry);
      retry->async_wait([this, &listener, retry](const beast::error_code& waited) {
        if (!waited && !stopping) accept(listener);
      });
      return;
    }
    accepted.fetch_add(1, std::memory_order_relaxed);
    changed();
    while (open() >= maximumConnections && evictOne()) {
    }
    if (open() < maximumConnections) {
      startConnection(listener.kind, std::move(socket));
    } else {
      // Every connection has a request under way: the new one is the one that goes.
      beast::error_code closed;
      socket.close(closed);
    }
    accept(listener);
  });
}

void HttpServer::Impl::startConnection(PortKind kind, tcp::socket socket) {
  beast::error_code ec;
  socket.set_option(tcp::no_delay(true), ec);
  if (kind == PortKind::tls) {
    std::make_shared<Connection<ssl::stream<tcp::socket>>>(*this, kind,
                                                           ssl::stream<tcp::socket>(std::move(socket), *tls))
        ->start();
  } else {
    std::make_shared<Connection<tcp::socket>>(*this, kind, std::move(socket))->start();
  }
}

bool HttpServer::Impl::evictOne() {
  for (auto* list : {&idle, &waiting}) {
    if (list->empty()) continue;
    // Kept alive by the operations it still has under way until they end.
    const auto connection = list->front();
    connection->closeNow();
    return true;
  }
  return false;
}

void HttpServer::Impl::closeEvery() {
  for (auto* list : {&idle, &waiting, &busy}) {
    const std::vector<std::shared_ptr<ConnectionBase>> open(list->begin(), list->end());
    for (const auto& connection : open) connection->closeNow();
  }
}

void HttpServer::Impl::stop() {
  asio::post(loop, [this] {
    stopping = true;
    for (auto& listener : listeners) {
      beast::error_code ec;
      listener->acceptor.close(ec);
    }
    closeEvery();
  });
  // The handlers under way end; their replies reach the loop, which drops them.
  workers.join();
  asio::post(loop, [this] { closeEvery(); });
  if (loopThread.joinable()) loopThread.join();
  handle->detach();
}

std::string_view ServedRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (sameWord(key, name)) return value;
  }
  return {};
}

bool ServedRequest::isForm() const {
  constexpr std::string_view kForm = "multipart/form-data";
  const std::string_view type = header("Content-Type");
  return type.size() >= kForm.size() && sameWord(type.substr(0, kForm.size()), kForm);
}

bool ServedRequest::hasHeader(std::string_view name) const {
  return std::any_of(headers.begin(), headers.end(), [&](const auto& field) { return sameWord(field.first, name); });
}

HttpServer::HttpServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

HttpServer::~HttpServer() { impl_->stop(); }

int HttpServer::port(PortKind kind) const {
  for (const auto& listener : impl_->listeners) {
    if (listener->kind == kind) return listener->port;
  }
  return 0;
}

std::size_t HttpServer::accepted() const { return impl_->accepted.load(std::memory_order_relaxed); }

ServerCounts HttpServer::counts() const {
  return {.accepted = impl_->accepted.load(std::memory_order_relaxed),
          .open = impl_->openCount.load(std::memory_order_relaxed),
          .handling = impl_->handling.load(std::memory_order_relaxed),
          .handled = impl_->handled.load(std::memory_order_relaxed),
          .replies = impl_->replies.load(std::memory_order_relaxed)};
}

void Answered::operator()(int status) noexcept {
  auto callback = std::exchange(callback_, nullptr);
  if (!callback) return;
  try {
    callback(status);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "talvex-gateway: a request's answer could not be kept: %s\n", e.what());
  }
}

std::expected<std::unique_ptr<HttpServer>, std::string> HttpServer::start(ServerOptions options, ServerHooks hooks) {
  auto impl = std::make_unique<Impl>(std::move(options), std::move(hooks));
  const ServerOptions& o = impl->options;
  if (o.tlsCertFile && o.tlsKeyFile) {
    const std::string cert = o.tlsCertFile->string();
    const std::string key = o.tlsKeyFile->string();
    auto& context = impl->tls.emplace(ssl::context::tls_server);
    beast::error_code ec;
    context.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3, ec);
    context.use_certificate_chain_file(cert, ec);
    if (!ec) context.use_private_key_file(key, ssl::context::pem, ec);
    if (ec || SSL_CTX_check_private_key(context.native_handle()) != 1) {
      return std::unexpected("cannot use the TLS certificate " + cert + " with the key " + key);
    }
  }
  std::vector<std::pair<PortKind, int>> ports{{PortKind::plain, o.plainPort}, {PortKind::secure, o.securePort}};
  if (impl->tls) ports.emplace_back(PortKind::tls, o.tlsPort);
  beast::error_code ec;
  const auto address = asio::ip::make_address_v4(o.bindAddress, ec);
  if (ec) return std::unexpected("the bind address must be an IPv4 address: " + o.bindAddress);
  for (const auto& [kind, wanted] : ports) {
    auto listener = std::make_unique<Impl::Listener>(Impl::Listener{kind, tcp::acceptor(impl->loop), 0});
    auto& acceptor = listener->acceptor;
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(wanted));
    acceptor.open(endpoint.protocol(), ec);
    // Only SO_REUSEADDR: SO_REUSEPORT would let two gateways bind one address and port.
    if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) return std::unexpected("cannot bind " + o.bindAddress + ":" + std::to_string(wanted));
    listener->port = acceptor.local_endpoint().port();
    impl->listeners.push_back(std::move(listener));
  }
  impl->maximumConnections = o.maximumConnections;
  if (impl->maximumConnections == 0) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    const std::size_t descriptors =
        limit.rlim_cur == RLIM_INFINITY ? 1u << 20 : static_cast<std::size_t>(limit.rlim_cur);
    impl->maximumConnections =
        descriptors > 2 * kReservedDescriptors ? descriptors - kReservedDescriptors : descriptors / 2;
  }
  Impl& s = *impl;
  for (auto& listener : s.listeners) s.accept(*listener);
  s.loopThread = std::thread([&s] {
    // Runs until stop() has closed every acceptor, connection and timer. What a handler throws (out
    // of memory, say) ends that handler's work, not the server.
    for (;;) {
      try {
        s.loop.run();
        return;
      } catch (const std::exception& e) {
        std::fprintf(stderr, "talvex-gateway: %s\n", e.what());
      }
    }
  });
  return std::unique_ptr<HttpServer>(new HttpServer(std::move(impl)));
}

}  // namespace talvex::gateway::internal
