// The gateway's HTTP server driven through its own hooks: which connections make room past the
// connections' bound, and what a request under way keeps.
#include "gateway/internal/http_server.h"
#include "loopback_connection.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

namespace talvex::gateway::internal {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using namespace std::string_view_literals;

constexpr std::size_t kMiB = 1u << 20;
// How long a test waits for what it expects (a reply, a close, a count): a wait that is met returns
// at once, so this is patience for a loaded machine, never a measure of speed.
constexpr auto kPatience = 2min;

using talvex::testing::replyLength;
using talvex::testing::wholeReply;

// The random delays that TALVEX_GATEWAY_SHAKE (milliseconds) asks of the gateway, asked of the
// tests' own servers too; none when it is not set.
std::chrono::microseconds shakingAsked() {
  const char* value = std::getenv("TALVEX_GATEWAY_SHAKE");
  return value == nullptr ? 0ms : std::chrono::milliseconds(std::clamp(std::atoi(value), 0, 10000));
}

// One client connection on loopback, written and read by the test.
class Client : public talvex::testing::LoopbackConnection {
 public:
  explicit Client(int port) : LoopbackConnection("127.0.0.1", port) {}

  // Reads until `done(received)` holds or the connection closes, within kPatience; true when done
  // held.
  bool readUntil(const std::function<bool(const std::string&)>& done) {
    return LoopbackConnection::readUntil(done, kPatience);
  }

  // One whole reply with a Content-Length, read; its status, or 0 when none came whole.
  int reply() {
    if (!readUntil(wholeReply)) return 0;
    const int status = std::atoi(received.substr(9, 3).c_str());
    const std::size_t length = replyLength(received);
    const std::size_t headEnd = received.find("\r\n\r\n") + 4;
    head = received.substr(0, headEnd);
    body = received.substr(headEnd, length - headEnd);
    received.erase(0, length);
    return status;
  }

  // Waits until the server closes the connection (within kPatience).
  bool closesWithin() {
    readUntil([this](const std::string&) { return closed; });
    return closed;
  }

  // The last reply's head and body.
  std::string head, body;
};

// A test's server on loopback: GET /big answers kBigReply bytes, GET /delay answers after a delay,
// POST /upload answers the length it read, GET /wait waits for release() in its handler, any other
// request is 204.
class TestServer {
 public:
  static constexpr std::size_t kBigReply = 32 * kMiB;

  struct Options {
    std::size_t maximumConnections = 0;
    std::chrono::milliseconds delay{0};
    std::size_t maximumRequestLength = 64 * kMiB;
    std::size_t held = 512 * kMiB;
    std::chrono::milliseconds writeTime = kWriteTime;
  };

  explicit TestServer(Options options) {
    const auto delay = options.delay;
    ServerHooks hooks;
    hooks.handle = [this, delay](ServedRequest& request) {
      ServedReply reply;
      reply.status = 204;
      if (request.target == "/big") {
        reply.status = 200;
        reply.setBody(std::string(kBigReply, 'b'));
      } else if (request.target == "/big-later") {
        // Held for as long as the test needs, unless its client goes.
        reply.status = 200;
        reply.setBody(std::string(kBigReply, 'b'));
        reply.delay = 10min;
      } else if (request.target == "/delay") {
        reply.status = 200;
        reply.setBody("late");
        reply.delay = delay;
      } else if (request.target == "/upload") {
        reply.status = 200;
        reply.setBody(std::to_string(request.body.size()));
      } else if (request.target == "/wait") {
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
      }
      reply.answered = Answered([this](int status) {
        {
          std::lock_guard lock(mutex_);
          answered_.insert(status);
        }
        changed_.notify_all();
      });
      {
        std::lock_guard lock(mutex_);
        ++handled_;
      }
      changed_.notify_all();
      return reply;
    };
    // A request to /throws makes the loop's own step throw, as running out of memory would.
    hooks.extraBytes = [](const ServedRequest& request) -> std::size_t {
      if (request.target == "/throws") throw std::bad_alloc();
      return 0;
    };
    hooks.changed = [this] {
      std::lock_guard lock(mutex_);
      changed_.notify_all();
    };
    ServerOptions server;
    server.bindAddress = "127.0.0.1";
    server.maximumRequestLength = options.maximumRequestLength;
    held_ = std::make_shared<HeldBytes>(options.held);
    server.held = held_;
    server.writeTime = options.writeTime;
    server.maximumConnections = options.maximumConnections;
    server.workerThreads = 4;
    server.shakeUpTo = shakingAsked();
    auto started = HttpServer::start(std::move(server), std::move(hooks));
    EXPECT_TRUE(started) << started.error();
    if (started) server_ = std::move(*started);
  }
  ~TestServer() {
    release();
    server_.reset();
  }

  int port() const { return server_ ? server_->port(PortKind::plain) : 0; }

  // Waits until `n` requests were handled (or `n` handlers wait in /wait), within kPatience.
  bool handled(int n) {
    return waitFor([&] { return handled_ >= n; });
  }
  bool waiting(int n) {
    return waitFor([&] { return waiting_ >= n; });
  }
  // Waits until the server's and the held bytes' counts say what `condition` asks, within kPatience.
  // (The server says when its counts change; the held bytes' change on the threads that give bytes
  // back, so they are looked at every few milliseconds too.)
  bool countsReach(const std::function<bool(const ServerCounts&, const HeldBytes::Counts&)>& condition) {
    const auto deadline = Clock::now() + kPatience;
    std::unique_lock lock(mutex_);
    while (!condition(server_->counts(), held_->counts())) {
      if (Clock::now() >= deadline) return false;
      changed_.wait_for(lock, 10ms);
    }
    return true;
  }
  // The statuses that the replies' clients were given, once `n` replies have been answered (within
  // 20 s; the ones answered so far if fewer were).
  std::multiset<int> answeredStatuses(std::size_t n) {
    waitFor([&] { return answered_.size() >= n; });
    std::lock_guard lock(mutex_);
    return answered_;
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    changed_.notify_all();
  }

 private:
  bool waitFor(const std::function<bool()>& condition) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kPatience, condition);
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  int handled_ = 0;
  int waiting_ = 0;
  std::multiset<int> answered_;
  bool released_ = false;
  std::shared_ptr<HeldBytes> held_;
  std::unique_ptr<HttpServer> server_;
};

std::string get(std::string_view target) { return "GET " + std::string(target) + " HTTP/1.1\r\nHost: test\r\n\r\n"; }

// Past the bound, connections between requests are closed first, the one idle the longest first,
// then those that have waited the longest for a head; a download being read, a reply waiting out its
// delay and an upload half sent are never closed to make room: the download and the upload end
// whole, and the delayed reply still waits on its open connection. A download had been cut at
// 5.4 MiB, a delayed reply closed unanswered and an upload cut at 4 MiB.
TEST(GatewayConnections, OnlyConnectionsWithNothingUnderWayMakeRoom) {
  constexpr std::size_t kBound = 8;
  constexpr std::size_t kUpload = 8 * kMiB;
  // The delayed reply waits as long as the test needs: once written, its connection would be idle.
  TestServer server({.maximumConnections = kBound, .delay = 10min});
  ASSERT_NE(server.port(), 0);
  int handled = 0;

  // A download whose client reads slowly: its reply is still being written.
  Client download(server.port());
  ASSERT_TRUE(download.write(get("/big")));
  ASSERT_TRUE(download.readUntil([](const std::string& r) { return r.size() >= 16u << 10; }));
  ++handled;
  // A reply waiting out its delay.
  Client delayed(server.port());
  ASSERT_TRUE(delayed.write(get("/delay")));
  ASSERT_TRUE(server.handled(++handled));
  // An upload whose first part has come: it is the one request in line holding bytes.
  Client upload(server.port());
  ASSERT_TRUE(upload.write("POST /upload HTTP/1.1\r\nHost: test\r\nContent-Length: " + std::to_string(kUpload) +
                           "\r\n\r\n" + std::string(kMiB, 'u')));
  ASSERT_TRUE(server.countsReach([](const ServerCounts&, const HeldBytes::Counts& held) { return held.inLine == 1; }));
  // Five connections between requests, idle from the first to the last.
  std::vector<std::unique_ptr<Client>> idle;
  for (int i = 0; i < 5; ++i) {
    idle.push_back(std::make_unique<Client>(server.port()));
    ASSERT_TRUE(idle.back()->write(get("/idle")));
    ASSERT_EQ(idle.back()->reply(), 204);
  }
  // The bound is full. Each new connection closes the connection idle the longest.
  std::vector<std::unique_ptr<Client>> fresh;
  for (std::size_t i = 0; i < idle.size(); ++i) {
    SCOPED_TRACE(i);
    fresh.push_back(std::make_unique<Client>(server.port()));
    EXPECT_TRUE(idle[i]->closesWithin());
    for (std::size_t j = i + 1; j < idle.size(); ++j) EXPECT_TRUE(idle[j]->openNow()) << j;
  }
  // Then the fresh ones, which sent no head, the oldest first.
  fresh.push_back(std::make_unique<Client>(server.port()));
  EXPECT_TRUE(fresh[0]->closesWithin());
  EXPECT_TRUE(fresh[1]->openNow());
  fresh.push_back(std::make_unique<Client>(server.port()));
  EXPECT_TRUE(fresh[1]->closesWithin());
  // A fresh connection is served in the room made.
  ASSERT_TRUE(fresh.back()->write(get("/fresh")));
  EXPECT_EQ(fresh.back()->reply(), 204);

  // The upload and the download end whole; the delayed reply is the one reply left, its connection
  // open.
  ASSERT_TRUE(upload.write(std::string(kUpload - kMiB, 'u')));
  ASSERT_EQ(upload.reply(), 200);
  EXPECT_EQ(upload.body, std::to_string(kUpload)) << "the upload was read whole";
  EXPECT_EQ(download.reply(), 200);
  EXPECT_EQ(download.body.size(), TestServer::kBigReply);
  EXPECT_TRUE(server.countsReach([](const ServerCounts& c, const HeldBytes::Counts&) { return c.replies == 1; }));
  EXPECT_TRUE(delayed.openNow()) << "the delayed reply's connection was closed";
  EXPECT_TRUE(delayed.received.empty());
}

// When every connection has a request under way, a new connection is closed at once, and those
// under way are answered.
TEST(GatewayConnections, WhenNoneCanGoTheNewConnectionIsClosed) {
  TestServer server({.maximumConnections = 2});
  ASSERT_NE(server.port(), 0);
  Client first(server.port());
  Client second(server.port());
  ASSERT_TRUE(first.write(get("/wait")));
  ASSERT_TRUE(second.write(get("/wait")));
  ASSERT_TRUE(server.waiting(2));
  Client refused(server.port());
  EXPECT_TRUE(refused.closesWithin());
  EXPECT_TRUE(refused.received.empty());
  server.release();
  EXPECT_EQ(first.reply(), 204);
  EXPECT_EQ(second.reply(), 204);
}

// A client is told whether its connection stays: an HTTP/1.0 request that asks for keep-alive is
// answered "Connection: keep-alive" and served again on it; one that does not is told "close". Only
// an HTTP/1.1 request is told to send its body with 100 Continue. An HTTP/1.0 reply had said nothing,
// and HTTP/1.0 requests had been sent 100 Continue.
TEST(GatewayHttpVersions, AClientIsToldWhetherItsConnectionStays) {
  TestServer server({});
  ASSERT_NE(server.port(), 0);
  const struct {
    const char* name;
    std::string request;
    const char* connection;  // the reply's Connection field, or "" for none
    bool stays;
  } cases[] = {
      {"HTTP/1.0 asking for keep-alive", "GET /x HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", "keep-alive", true},
      {"HTTP/1.0", "GET /x HTTP/1.0\r\n\r\n", "close", false},
      {"HTTP/1.1", "GET /x HTTP/1.1\r\nHost: test\r\n\r\n", "", true},
      {"HTTP/1.1 asking to close", "GET /x HTTP/1.1\r\nHost: test\r\nConnection: close\r\n\r\n", "close", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Client client(server.port());
    ASSERT_TRUE(client.write(c.request));
    ASSERT_EQ(client.reply(), 204);
    const std::size_t field = client.head.find("\r\nConnection: ");
    const std::string said = field == std::string::npos
                                 ? ""
                                 : client.head.substr(field + 14, client.head.find('\r', field + 2) - field - 14);
    EXPECT_EQ(said, c.connection) << client.head;
    if (c.stays) {
      ASSERT_TRUE(client.write(c.request));
      EXPECT_EQ(client.reply(), 204) << "served again on the same connection";
    } else {
      EXPECT_TRUE(client.closesWithin());
    }
  }
  {
    SCOPED_TRACE("HTTP/1.1 expecting 100-continue");
    Client client(server.port());
    ASSERT_TRUE(
        client.write("POST /upload HTTP/1.1\r\nHost: test\r\nExpect: 100-continue\r\nContent-Length: 4\r\n\r\n"));
    ASSERT_TRUE(client.readUntil([](const std::string& r) { return r.find("\r\n\r\n") != std::string::npos; }));
    EXPECT_EQ(client.received.rfind("HTTP/1.1 100 Continue\r\n\r\n", 0), 0u) << client.received;
    client.received.clear();
    ASSERT_TRUE(client.write("abcd"));
    EXPECT_EQ(client.reply(), 200);
    EXPECT_EQ(client.body, "4");
  }
  {
    SCOPED_TRACE("HTTP/1.0 expecting 100-continue");
    Client client(server.port());
    ASSERT_TRUE(client.write("POST /upload HTTP/1.0\r\nExpect: 100-continue\r\nContent-Length: 4\r\n\r\n"));
    // Another connection served meanwhile: the head above has most likely been read by then.
    Client other(server.port());
    ASSERT_TRUE(other.write(get("/x")));
    ASSERT_EQ(other.reply(), 204);
    ASSERT_TRUE(client.write("abcd"));
    EXPECT_EQ(client.reply(), 200) << client.head;
    EXPECT_EQ(client.body, "4");
  }
}

// `size` zeros, gzipped.
std::string gzippedZeros(std::size_t size) {
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY), Z_OK);
  const std::string zeros(kMiB, '\0');
  std::string encoded;
  char piece[1 << 16];
  for (std::size_t done = 0; done < size; done += kMiB) {
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    stream.avail_in = static_cast<uInt>(kMiB);
    const int flush = done + kMiB >= size ? Z_FINISH : Z_NO_FLUSH;
    do {
      stream.next_out = reinterpret_cast<Bytef*>(piece);
      stream.avail_out = sizeof piece;
      deflate(&stream, flush);
      encoded.append(piece, sizeof piece - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  return encoded;
}

// 64 MiB of zeros as brotli's encoder makes it (quality 11, a 16 MiB window): 53 bytes.
constexpr std::string_view kZerosBrotli =
    "\xcf\xff\xff\x7f\xf8\x27\x00\xe2\xb1\x40\x20\xf7\xfe\x9f\xff\xff\xff\xf0\x4f\x00\xc4\x61\x01\x80\xee\xfd\x3f"
    "\xff\xff\xff\xe1\x9f\x00\x88\xc3\x22\x00\xdd\xfb\xff\xfc\xff\xff\xc7\x3f\x01\x10\x87\x05\x00\xba\xf7\xff"sv;

// A compressed body is decoded a slice at a time, and the loop serves other connections between
// slices: a GET on a new connection is answered while clients post, back to back, bodies that
// inflate past the limit, each answered 413. Decoding had run whole on the loop, and one client
// posting such bodies had kept a GET waiting 1.5 to 2.4 s.
TEST(GatewayDecoding, AGetIsAnsweredBesideBodiesThatInflatePastTheLimit) {
  TestServer server({.maximumRequestLength = 32 * kMiB});
  ASSERT_NE(server.port(), 0);
  const std::string gzip = gzippedZeros(96 * kMiB);
  const struct {
    std::string encoding;
    std::string_view body;
  } bombs[] = {{"gzip", gzip}, {"br", kZerosBrotli}};
  // The clients' outcomes, told to the test as they come.
  std::mutex mutex;
  std::condition_variable outcome;
  int refused = 0, other = 0, lastOther = 0;  // guarded by mutex
  auto until = [&](const std::function<bool()>& condition) {
    std::unique_lock lock(mutex);
    return outcome.wait_for(lock, kPatience, condition);
  };
  std::atomic<bool> done{false};
  std::vector<std::thread> clients;
  for (const auto& bomb : bombs) {
    clients.emplace_back([&, bomb] {
      const std::string request = "POST /upload HTTP/1.1\r\nHost: test\r\nContent-Encoding: " + bomb.encoding +
                                  "\r\nContent-Length: " + std::to_string(bomb.body.size()) + "\r\n\r\n" +
                                  std::string(bomb.body);
      while (!done) {
        Client client(server.port());
        if (!client.write(request)) continue;
        const int status = client.reply();
        {
          std::lock_guard lock(mutex);
          if (status == 413) {
            ++refused;
          } else {
            ++other;
            lastOther = status;
          }
        }
        outcome.notify_all();
      }
    });
  }
  // Once the bodies come back to back.
  EXPECT_TRUE(until([&] { return refused >= 2 || other > 0; }));
  const int refusedBefore = [&] {
    std::lock_guard lock(mutex);
    return refused;
  }();
  const auto before = Clock::now();
  Client beside(server.port());
  EXPECT_TRUE(beside.write(get("/beside")));
  EXPECT_EQ(beside.reply(), 204);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - before);
  // The bodies went on being refused after the GET was answered.
  EXPECT_TRUE(until([&] { return refused >= refusedBefore + 2 || other > 0; }));
  done = true;
  for (auto& client : clients) client.join();
  EXPECT_EQ(other, 0) << "every body past the limit is 413, not " << lastOther;
  RecordProperty("get_beside_bombs_ms", static_cast<int>(took.count()));
}

// A reply's body is held among the bytes held at once until it is written: beside a client that
// does not read a large reply, another reply that does not fit waits for room, small replies are
// served from their share meanwhile, and once the first is read the waiting one is written. 100
// clients not reading an 11 MiB reply had held 1,146 MB; a reply that did not fit had been refused
// after its handler ran, while the record said it was served.
TEST(GatewayHeldBytes, AReplyIsHeldUntilWrittenAndOneThatDoesNotFitWaitsForRoom) {
  // Large requests and replies may hold 32 MiB together: one reply of TestServer::kBigReply.
  TestServer server({.held = TestServer::kBigReply + kSmallRequestShare});
  ASSERT_NE(server.port(), 0);
  Client slow(server.port());
  ASSERT_TRUE(slow.write(get("/big")));
  ASSERT_TRUE(slow.readUntil([](const std::string& r) { return !r.empty(); }));
  Client waiting(server.port());
  ASSERT_TRUE(waiting.write(get("/big")));
  ASSERT_TRUE(server.countsReach(
      [](const ServerCounts& c, const HeldBytes::Counts& held) { return c.replies == 2 && held.asideWaiting == 1; }));
  // Small replies are still served from their share.
  Client small(server.port());
  ASSERT_TRUE(small.write(get("/small")));
  EXPECT_EQ(small.reply(), 204);
  ASSERT_EQ(slow.reply(), 200);
  EXPECT_EQ(slow.body.size(), TestServer::kBigReply);
  EXPECT_EQ(waiting.reply(), 200);
  EXPECT_EQ(waiting.body.size(), TestServer::kBigReply);
  EXPECT_EQ(server.answeredStatuses(3), (std::multiset<int>{200, 200, 204}));
}

// A reply that waits for room past the write time is refused 503 with Retry-After and its connection
// closed, and what made it is told 503, the status its client got; a reply whose client goes is
// told 0, and gives its bytes back at once.
TEST(GatewayHeldBytes, AReplyThatFindsNoRoomWithinTheWriteTimeIs503AndSaysSo) {
  TestServer server({.held = TestServer::kBigReply + kSmallRequestShare, .writeTime = 1s});
  ASSERT_NE(server.port(), 0);
  auto holder = std::make_unique<Client>(server.port());
  ASSERT_TRUE(holder->write(get("/big-later")));
  ASSERT_TRUE(server.countsReach([](const ServerCounts& c, const HeldBytes::Counts&) { return c.replies == 1; }));
  Client refused(server.port());
  ASSERT_TRUE(refused.write(get("/big")));
  EXPECT_EQ(refused.reply(), 503);
  EXPECT_NE(refused.head.find("\r\nRetry-After: "), std::string::npos) << refused.head;
  EXPECT_TRUE(refused.closesWithin());
  holder.reset();
  ASSERT_TRUE(server.countsReach(
      [](const ServerCounts& c, const HeldBytes::Counts& held) { return c.replies == 0 && held.held == 0; }));
  EXPECT_EQ(server.answeredStatuses(2), (std::multiset<int>{0, 503}));
}

// A client that goes while its request is handled, delayed or its reply waits is seen at once: its
// connection is closed, its reply dropped, and what made the reply is told 0. With the descriptors
// near their bound, 450 clients gone from replies delayed by two minutes had kept every new client
// out.
TEST(GatewayConnections, AClientGoneWhileItsRequestIsUnderWayIsSeenAtOnce) {
  TestServer server({.delay = 10min});
  ASSERT_NE(server.port(), 0);
  auto handled = std::make_unique<Client>(server.port());
  auto delayed = std::make_unique<Client>(server.port());
  ASSERT_TRUE(handled->write(get("/wait")));
  ASSERT_TRUE(delayed->write(get("/delay")));
  ASSERT_TRUE(server.waiting(1));
  ASSERT_TRUE(server.countsReach([](const ServerCounts& c, const HeldBytes::Counts&) { return c.replies == 1; }));
  handled.reset();
  delayed.reset();
  EXPECT_TRUE(server.countsReach([](const ServerCounts& c, const HeldBytes::Counts&) {
    return c.open == 0 && c.replies == 0 && c.handling == 1;
  })) << "both closed while the handler still works";
  server.release();
  ASSERT_TRUE(server.handled(2));
  EXPECT_TRUE(server.countsReach([](const ServerCounts& c, const HeldBytes::Counts&) { return c.handling == 0; }));
  // The late reply found its connection gone.
  Client next(server.port());
  ASSERT_TRUE(next.write(get("/other")));
  EXPECT_EQ(next.reply(), 204);
  EXPECT_EQ(server.answeredStatuses(3), (std::multiset<int>{0, 0, 204}));
}

// What the loop's own step throws (out of memory, say) closes that connection, which leaves no
// request under way behind it; the server goes on serving. Such a connection had stayed among the
// busy ones, never closed.
TEST(GatewayConnections, AConnectionWhoseHandlingThrewIsClosed) {
  TestServer server({});
  ASSERT_NE(server.port(), 0);
  Client failing(server.port());
  ASSERT_TRUE(failing.write(get("/throws")));
  EXPECT_TRUE(failing.closesWithin());
  EXPECT_TRUE(server.countsReach(
      [](const ServerCounts& c, const HeldBytes::Counts& held) { return c.open == 0 && held.held == 0; }));
  Client next(server.port());
  ASSERT_TRUE(next.write(get("/other")));
  EXPECT_EQ(next.reply(), 204);
}

}  // namespace
}  // namespace talvex::gateway::internal
