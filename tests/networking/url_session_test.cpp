/*
 * Tests for `URLSession` run against loopback servers. `HttpServer` records each request it sees,
 * `WatchedServer` signals when a request arrives and when its connection closes, and `RawServer`
 * hands its handler the raw socket. Data tasks deliver data, response and error to a handler on
 * the delegate queue. `start` and `await` turn that handler into a future with a time limit. The
 * tests cover fields and bodies on the wire, and failures mapped to `URLError` codes. They also
 * cover connection reuse and resending, request and resource time-outs, and the reply, download
 * and error-body length limits. Download tasks' private files, cancellation and a session dropped
 * mid-task are covered too.
 */
#include "platform/net/url_session.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "loopback_servers.h"
#include "platform/dispatch/hand_offs.h"
#include "platform/net/url_error.h"
#include "support/memory_growth.h"

namespace platform::net {
namespace {

using std::chrono::steady_clock;
using testing::HttpServer;
using testing::RawServer;
using testing::WatchedServer;

// How long a test waits for a completion: a wait that is met returns at once, so this is patience
// for a loaded machine, never a measure of speed.
constexpr auto kPatience = std::chrono::seconds(120);

// Holds exactly what a data task's handler received. `onDelegateQueue` records whether the handler
// ran on the session's delegate queue.
struct Reply {
  std::optional<std::vector<std::uint8_t>> data;
  std::shared_ptr<const URLResponse> response;
  ErrorPtr error;
  bool onDelegateQueue = false;

  // Null when there was no response or the response was not an HTTP one.
  const HTTPURLResponse* http() const { return dynamic_cast<const HTTPURLResponse*>(response.get()); }
  // `nullopt` both when there is no error and when the error is not a `URLError`.
  std::optional<URLError::Code> errorCode() const {
    auto* urlError = dynamic_cast<const URLError*>(error.get());
    return urlError ? std::optional(urlError->code()) : std::nullopt;
  }
  std::string body() const { return data ? std::string(data->begin(), data->end()) : std::string(); }
};

// Creates the task and resumes it at once. The promise moves into the handler, which is `mutable`
// so `set_value` can be called. The delegate queue is captured so the handler can ask
// `isCurrent()`. `taskOut` lets a test keep the task in order to cancel it or read its state.
std::future<Reply> start(const std::shared_ptr<URLSession>& session, URLRequest request,
                         std::shared_ptr<URLSessionDataTask>* taskOut = nullptr) {
  std::promise<Reply> promise;
  auto future = promise.get_future();
  auto task = session->dataTask(std::move(request), [promise = std::move(promise), queue = session->delegateQueue()](
                                                        auto data, auto response, auto error) mutable {
    promise.set_value(Reply{std::move(data), std::move(response), std::move(error), queue->isCurrent()});
  });
  task->resume();
  if (taskOut) *taskOut = task;
  return future;
}

// On timeout, the failure is recorded and an empty `Reply` is returned, so the test's own checks
// fail instead of blocking forever.
Reply await(std::future<Reply> future, std::chrono::seconds patience = kPatience) {
  if (future.wait_for(patience) != std::future_status::ready) {
    ADD_FAILURE() << "no completion";
    return {};
  }
  return future.get();
}

template <class T>
bool arrives(std::future<T>& future) {
  return future.wait_for(kPatience) == std::future_status::ready;
}

// The URL string must parse, because the optional from `fromString` is dereferenced unchecked.
URLRequest requestFor(const std::string& url) { return URLRequest(*URL::fromString(url)); }

std::shared_ptr<URLSession> sessionWithTimeouts(TimeInterval request, TimeInterval resource) {
  URLSessionConfiguration configuration;
  configuration.timeoutIntervalForRequest = request;
  configuration.timeoutIntervalForResource = resource;
  return URLSession::make(configuration);
}

class URLSessionTest : public ::testing::Test {
 protected:
  // Four routes. GET "/echo" sends "X-Dup" twice. POST "/echo" returns the body with status 201.
  // "/status/N" answers status N with no body. "/big" sends the 50 MB pattern.
  void SetUp() override {
    server_.server.Get("/echo", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Reply", "one");
      res.set_header("X-Dup", "a");
      res.set_header("X-Dup", "b");
      res.set_content("hello", "text/plain");
    });
    server_.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.status = 201;
      res.set_content(req.body, "application/octet-stream");
    });
    server_.server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
    });
    server_.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(bigBody(), "application/octet-stream");
    });
    server_.start();
  }

  // Byte i is i·31 mod 251 (for example, byte 9 is 279 mod 251 = 28), so a reply that is cut short
  // or out of order does not compare equal.
  static std::string bigBody() {
    std::string big(50u * 1024 * 1024, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 % 251);
    return big;
  }

  HttpServer server_;
  std::shared_ptr<URLSession> session_ = URLSession::make();
};

TEST_F(URLSessionTest, GetSendsTheRequestFieldsAndReadsStatusFieldsAndBodyOnTheDelegateQueue) {
  auto request = requestFor(server_.url("/echo"));
  request.setValue("ar", "Accept-Language");
  const Reply reply = await(start(session_, request));

  ASSERT_EQ(reply.error, nullptr);
  ASSERT_NE(reply.http(), nullptr);
  EXPECT_TRUE(reply.onDelegateQueue);
  EXPECT_EQ(reply.http()->statusCode(), 200);
  EXPECT_EQ(reply.body(), "hello");
  EXPECT_EQ(reply.http()->value("x-reply"), "one");
  // Repeated fields arrive joined with ", ", and lookup ignores case, as "x-reply" shows.
  EXPECT_EQ(reply.http()->value("X-Dup"), "a, b");
  EXPECT_EQ(reply.http()->value("Content-Type"), "text/plain");
  EXPECT_EQ(reply.response->url(), request.url);

  const auto seen = server_.seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].get_header_value("Accept-Language"), "ar");
  // A GET built with no Content-Type must reach the server without one.
  EXPECT_FALSE(seen[0].has_header("Content-Type"));
}

// The session's worker runs on the delegate queue's thread: a request from elsewhere changes threads
// once on its way out, and its reply, or a request its handler sends, changes none.
TEST_F(URLSessionTest, ARequestChangesThreadsOnceAndAReplyHandlersNextRequestNever) {
  struct Seen {
    std::uint64_t handOffsAtFirstReply = 0;
    std::uint64_t handOffsAtSecondReply = 0;
    int secondStatus = 0;
    bool secondOnDelegateQueue = false;
  };
  std::promise<Seen> promise;
  auto future = promise.get_future();
  const std::uint64_t before = dispatch::threadHandOffs();
  // The handler captures `promise` by reference; the test blocks on the future before returning,
  // so the reference is still valid when it is used.
  auto first = session_->dataTask(requestFor(server_.url("/echo")), [&, session = session_](auto, auto, auto) {
    // The count starts from `before`, taken on the test thread. One hand-off at the first reply
    // means only the first request changed threads.
    Seen seen{.handOffsAtFirstReply = dispatch::threadHandOffs() - before};
    session
        ->dataTask(requestFor(server_.url("/status/204")),
                   [&promise, seen, before, queue = session->delegateQueue()](auto, auto response, auto) mutable {
                     seen.handOffsAtSecondReply = dispatch::threadHandOffs() - before;
                     auto* http = dynamic_cast<const HTTPURLResponse*>(response.get());
                     seen.secondStatus = http ? http->statusCode() : 0;
                     seen.secondOnDelegateQueue = queue->isCurrent();
                     promise.set_value(seen);
                   })
        ->resume();
  });
  first->resume();
  ASSERT_TRUE(arrives(future));
  const Seen seen = future.get();
  // Both counts are 1: the second request, sent from the reply handler on the worker's thread,
  // added no hand-off.
  EXPECT_EQ(seen.handOffsAtFirstReply, 1u);
  EXPECT_EQ(seen.handOffsAtSecondReply, 1u);
  EXPECT_EQ(seen.secondStatus, 204);
  EXPECT_TRUE(seen.secondOnDelegateQueue);
}

// A raw server's connection handler: keeps the first bytes that arrive (the request's head) in
// `head`, answers 200 with no body and waits for the client to close.
auto answerEmptyAfterReadingTheHead(std::promise<std::string>& head) {
  // Keeps whatever the first `recv` returns; a failed or empty read stores an empty head.
  return [&head](int fd) {
    char buffer[4096];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    head.set_value(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0));
    RawServer::sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    RawServer::waitForClose(fd);
  };
}

TEST(URLSessionWireTest, AFieldWithAnEmptyValueTravelsWithAnEmptyValue) {
  std::promise<std::string> head;
  auto headFuture = head.get_future();
  RawServer server(answerEmptyAfterReadingTheHead(head));
  auto request = requestFor(server.url("/x"));
  request.setValue("", "Authorization");
  EXPECT_EQ(await(start(URLSession::make(), request)).error, nullptr);
  ASSERT_TRUE(arrives(headFuture));
  // The request head must contain the field name followed directly by the line end, with nothing
  // after the colon.
  EXPECT_NE(headFuture.get().find("\r\nAuthorization:\r\n"), std::string::npos);
}

TEST_F(URLSessionTest, PostSendsTheBodyWithOnlyTheRequestsOwnFields) {
  auto withType = requestFor(server_.url("/echo"));
  withType.httpMethod = "POST";
  withType.httpBody = std::vector<std::uint8_t>(3000, 'x');  // large enough for curl to want "Expect"
  withType.setValue("application/json", "Content-Type");
  // The copy keeps the method, then loses every field and gets a two-byte body. It checks that
  // nothing supplies a Content-Type the request did not set.
  auto withoutType = withType;
  withoutType.allHTTPHeaderFields.clear();
  withoutType.httpBody = std::vector<std::uint8_t>{'{', '}'};

  const Reply first = await(start(session_, withType));
  const Reply second = await(start(session_, withoutType));

  ASSERT_NE(first.http(), nullptr);
  EXPECT_EQ(first.http()->statusCode(), 201);
  EXPECT_EQ(first.data, withType.httpBody);
  EXPECT_EQ(second.body(), "{}");
  const auto seen = server_.seen();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].body, std::string(3000, 'x'));
  EXPECT_EQ(seen[0].get_header_value("Content-Type"), "application/json");
  // No "Expect" field means the 3000-byte body went out without waiting for an interim reply.
  EXPECT_FALSE(seen[0].has_header("Expect"));
  EXPECT_FALSE(seen[1].has_header("Content-Type"));
}

// Whatever the method, a request without a body sends no Content-Type field and an empty body.
TEST_F(URLSessionTest, RequestsWithoutABodyCarryNoContentType) {
  for (const char* method : {"POST", "PUT", "GET"}) {
    SCOPED_TRACE(method);
    auto request = requestFor(server_.url("/echo"));
    request.httpMethod = method;
    await(start(session_, request));
  }
  const auto seen = server_.seen();
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& request : seen) {
    SCOPED_TRACE(request.method);
    EXPECT_FALSE(request.has_header("Content-Type"));
    EXPECT_EQ(request.body, "");
  }
}

// The session does not normalise "." or ".." segments; the request line carries the path exactly
// as given, unlike `makeURLRequest`, which refuses to build such paths.
TEST(URLSessionWireTest, DotSegmentsTravelAsTheURLHoldsThem) {
  for (const char* path : {"/api/x/../../etc", "/api/./x", "/api/x/.."}) {
    SCOPED_TRACE(path);
    std::promise<std::string> head;
    auto headFuture = head.get_future();
    RawServer server(answerEmptyAfterReadingTheHead(head));
    EXPECT_EQ(await(start(URLSession::make(), requestFor(server.url(path)))).error, nullptr);
    ASSERT_TRUE(arrives(headFuture));
    EXPECT_TRUE(headFuture.get().starts_with("GET " + std::string(path) + " HTTP/1.1\r\n"));
  }
}

// Client and server error statuses still complete with a null error and an HTTP response. Their
// data is present but empty, not `nullopt`.
TEST_F(URLSessionTest, EveryHttpStatusIsAReplyNotAnError) {
  for (int status : {204, 304, 401, 404, 500, 503}) {
    const Reply reply = await(start(session_, requestFor(server_.url("/status/" + std::to_string(status)))));
    EXPECT_EQ(reply.error, nullptr) << status;
    ASSERT_NE(reply.http(), nullptr) << status;
    EXPECT_EQ(reply.http()->statusCode(), status);
    ASSERT_TRUE(reply.data) << status;
    EXPECT_TRUE(reply.data->empty()) << status;
  }
}

TEST_F(URLSessionTest, SequentialRequestsReuseOneConnection) {
  for (int i = 0; i < 4; ++i) ASSERT_EQ(await(start(session_, requestFor(server_.url("/echo")))).error, nullptr);
  const auto seen = server_.seen();
  ASSERT_EQ(seen.size(), 4u);
  // The same client port on all four requests means the server saw a single kept connection.
  for (const auto& request : seen) EXPECT_EQ(request.remote_port, seen[0].remote_port);
}

TEST_F(URLSessionTest, DeliversAFiftyMegabyteReplyWhole) {
  const std::string big = bigBody();
  URLSessionConfiguration roomy;
  // The limit equals the body's size, so a body of exactly the maximum is accepted.
  roomy.maximumReplyLength = big.size();
  // Copying 50 MB under ThreadSanitizer on a busy machine can take longer than an ordinary reply.
  const Reply reply = await(start(URLSession::make(roomy), requestFor(server_.url("/big"))), 6 * kPatience);
  ASSERT_EQ(reply.error, nullptr);
  ASSERT_TRUE(reply.data);
  ASSERT_EQ(reply.data->size(), big.size());
  EXPECT_TRUE(reply.body() == big);  // not EXPECT_EQ: a failure would print 50 MB
}

// Three requests that fail before anything is sent: an ftp URL gives `unsupportedURL`, a line
// break inside a field value gives `unknown`, and a request without a URL gives `badURL`. None has
// data or a response, and the server records nothing.
TEST_F(URLSessionTest, RequestsThatCannotBeSentFailWithoutReachingTheServer) {
  auto lineBreak = requestFor(server_.url("/echo"));
  // The value embeds CR LF followed by another field, which would otherwise become a separate
  // field on the wire.
  lineBreak.setValue("x\r\nX-Injected: 1", "X-Note");
  auto noURL = requestFor(server_.url("/echo"));
  noURL.url.reset();
  const struct {
    URLRequest request;
    URLError::Code code;
  } cases[] = {
      {requestFor("ftp://127.40.0.1/file"), URLError::Code::unsupportedURL},
      {lineBreak, URLError::Code::unknown},
      {noURL, URLError::Code::badURL},
  };
  for (const auto& c : cases) {
    const Reply reply = await(start(session_, c.request));
    EXPECT_EQ(reply.errorCode(), c.code);
    EXPECT_FALSE(reply.data);
    EXPECT_EQ(reply.response, nullptr);
  }
  EXPECT_TRUE(server_.seen().empty());
}

// The port belongs to the plain HTTP server, so the TLS handshake fails, which is reported as
// `secureConnectionFailed`.
TEST_F(URLSessionTest, HttpsToAServerWithoutTlsFailsAsASecureConnectionFailure) {
  const Reply reply =
      await(start(session_, requestFor("https://127.40.0.1:" + std::to_string(server_.port()) + "/echo")));
  EXPECT_EQ(reply.errorCode(), URLError::Code::secureConnectionFailed);
}

TEST(URLSessionFailureTest, NothingListeningFailsAsCannotConnect) {
  const Reply reply =
      await(start(URLSession::make(), requestFor("http://127.40.0.1:" + std::to_string(testing::unusedPort()) + "/x")));
  EXPECT_EQ(reply.errorCode(), URLError::Code::cannotConnectToHost);
  // The error's description must include this code text as well as the code.
  EXPECT_NE(reply.error->description().find("Code=-1004"), std::string::npos);
}

TEST(URLSessionFailureTest, AConnectionLostMidReplyFailsAsConnectionLost) {
  // Two ways to lose a connection: a reset after 10 of the announced 100000 body bytes, and a
  // close after reading the head with no reply at all. Both must report `networkConnectionLost`
  // and no data.
  const RawServer::Handler handlers[] = {
      [](int fd) {  // a reset after part of the body
        RawServer::readRequestHead(fd);
        RawServer::sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n0123456789");
        RawServer::reset(fd);
      },
      [](int fd) {  // an orderly close before any reply
        RawServer::readRequestHead(fd);
      },
  };
  for (const auto& handler : handlers) {
    RawServer server(handler);
    const Reply reply = await(start(URLSession::make(), requestFor(server.url("/x"))));
    EXPECT_EQ(reply.errorCode(), URLError::Code::networkConnectionLost);
    EXPECT_FALSE(reply.data);
  }
}

// Reads one request, its body included (by its Content-Length), and returns its method and path;
// empty when the connection ended first.
std::string readWholeRequest(int fd) {
  std::string text;
  char buffer[1024];
  auto headEnd = text.npos;
  while ((headEnd = text.find("\r\n\r\n")) == text.npos) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return {};
    text.append(buffer, static_cast<std::size_t>(n));
  }
  std::size_t length = 0;
  if (const auto field = text.find("Content-Length: "); field != text.npos && field < headEnd) {
    length = std::stoul(text.substr(field + 16));
  }
  while (text.size() < headEnd + 4 + length) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return {};
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text.substr(0, text.find(' ', text.find(' ') + 1));
}

// The server answers a first request on a kept connection, then carries out the next one on it and
// closes the connection before replying; later connections answer each request.
TEST(URLSessionFailureTest, AReplyLostOnAReusedConnectionResendsOnlyARequestThatReads) {
  struct Case {
    const char* method;
    int timesSeen;
    std::optional<URLError::Code> error;
  };
  for (const Case& c : {Case{"POST", 1, URLError::Code::networkConnectionLost},
                        Case{"PUT", 1, URLError::Code::networkConnectionLost}, Case{"GET", 2, std::nullopt}}) {
    SCOPED_TRACE(c.method);
    std::atomic<int> seen{0};
    int connections = 0;  // touched only by the server's thread
    RawServer server([&](int fd) {
      ++connections;
      for (bool first = true;; first = false) {
        const std::string line = readWholeRequest(fd);
        if (line.empty()) return;
        if (line == c.method + std::string(" /act")) ++seen;
        if (!first && connections == 1) return;  // carried out, then closed without a reply
        RawServer::sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
      }
    });
    auto session = URLSession::make();
    // The warm-up request opens the kept connection that "/act" then reuses, and that connection
    // is where the reply gets lost.
    ASSERT_EQ(await(start(session, requestFor(server.url("/warm")))).body(), "ok");
    URLRequest request = requestFor(server.url("/act"));
    request.httpMethod = c.method;
    if (c.method != std::string("GET")) request.httpBody = std::vector<std::uint8_t>{'{', '}'};
    const Reply reply = await(start(session, request));
    EXPECT_EQ(reply.errorCode(), c.error);
    EXPECT_EQ(seen.load(), c.timesSeen);
    if (!c.error) {
      EXPECT_EQ(reply.body(), "ok");
    }
  }
}

// The shorter of the session's request time-out and the request's own `timeoutInterval` applies,
// whether the server goes quiet before the status or partway through the body. The resource
// time-out is 60 s in every case.
TEST(URLSessionTimeoutTest, AServerThatGoesQuietTimesOutAfterTheShorterRequestTimeout) {
  const RawServer::Handler silentAfterRequest = [](int fd) {
    RawServer::readRequestHead(fd);
    RawServer::waitForClose(fd);
  };
  const RawServer::Handler silentMidBody = [](int fd) {
    RawServer::readRequestHead(fd);
    RawServer::sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
    RawServer::waitForClose(fd);
  };
  const struct {
    RawServer::Handler handler;
    TimeInterval sessionLimit;
    TimeInterval requestLimit;
  } cases[] = {
      {silentAfterRequest, 0.2, 60.0},
      {silentMidBody, 0.2, 60.0},
      {silentAfterRequest, 60.0, 0.2},
  };
  for (const auto& c : cases) {
    RawServer server(c.handler);
    auto request = requestFor(server.url("/x"));
    request.timeoutInterval = c.requestLimit;
    const auto began = steady_clock::now();
    const Reply reply = await(start(sessionWithTimeouts(c.sessionLimit, 60.0), request));
    EXPECT_EQ(reply.errorCode(), URLError::Code::timedOut);
    // Well short of the longer limit (60 s), which a task that took it would wait out.
    EXPECT_LT(steady_clock::now() - began, std::chrono::seconds(30));
  }
}

// The limit is inclusive: bodies of 999 and 1000 bytes arrive whole, while 1001 and 5000 fail with
// `dataLengthExceedsMaximum` and no data.
TEST(URLSessionLimitTest, ABodyLongerThanTheLimitFailsTheTask) {
  HttpServer server;
  server.server.Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    res.status = req.matches[1] == "1001" ? 500 : 200;
    res.set_content(std::string(std::stoul(req.matches[1]), 'b'), "application/octet-stream");
  });
  server.start();
  URLSessionConfiguration configuration;
  configuration.maximumReplyLength = 1000;
  auto session = URLSession::make(configuration);
  for (int length : {999, 1000}) {
    const Reply reply = await(start(session, requestFor(server.url("/bytes/" + std::to_string(length)))));
    ASSERT_TRUE(reply.data) << length;
    EXPECT_EQ(reply.data->size(), static_cast<std::size_t>(length));
  }
  for (int length : {1001, 5000}) {  // 1001 comes with an error status: the limit holds for every reply
    const Reply reply = await(start(session, requestFor(server.url("/bytes/" + std::to_string(length)))));
    EXPECT_EQ(reply.errorCode(), URLError::Code::dataLengthExceedsMaximum) << length;
    EXPECT_FALSE(reply.data) << length;
  }
}

TEST(URLSessionLimitTest, AnEndlessReplyFailsAtTheLimitNotAtTheTimeout) {
  // Sends 64 KiB chunks until the client closes. With a 4 MiB limit, the task must fail on length
  // well before any time-out.
  RawServer server([](int fd) {
    RawServer::readRequestHead(fd);
    RawServer::sendAll(fd, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
    const std::string chunk = "10000\r\n" + std::string(0x10000, 'z') + "\r\n";
    // A zero-timeout `poll` returns 0 while nothing is readable; once the client closes, POLLIN
    // ends the loop.
    pollfd closed{fd, POLLIN, 0};
    while (::poll(&closed, 1, 0) == 0) RawServer::sendAll(fd, chunk);
  });
  URLSessionConfiguration configuration;
  configuration.maximumReplyLength = 4u * 1024 * 1024;
  const auto began = steady_clock::now();
  const Reply reply = await(start(URLSession::make(configuration), requestFor(server.url("/endless"))));
  EXPECT_EQ(reply.errorCode(), URLError::Code::dataLengthExceedsMaximum);
  EXPECT_LT(steady_clock::now() - began, std::chrono::seconds(30));
}

class URLSessionDownloadTest : public URLSessionTest {
 protected:
  struct Download {
    std::optional<std::filesystem::path> location;
    std::string contents;  // read inside the handler, while the file exists
    bool ownerOnly = false;
    std::shared_ptr<const URLResponse> response;
    ErrorPtr error;
    std::optional<URLError::Code> errorCode() const {
      auto* urlError = dynamic_cast<const URLError*>(error.get());
      return urlError ? std::optional(urlError->code()) : std::nullopt;
    }
  };

  // The folder name includes the process id and the server's port, so concurrent runs get separate
  // folders.
  void SetUp() override {
    URLSessionTest::SetUp();
    directory_ = std::filesystem::temp_directory_path() /
                 ("talvex-download-" + std::to_string(::getpid()) + "-" + std::to_string(server_.port()));
    std::filesystem::create_directories(directory_);
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  Download download(const std::shared_ptr<URLSession>& session, const std::string& path) {
    return downloadFrom(session, server_.url(path));
  }
  Download downloadFrom(const std::shared_ptr<URLSession>& session, const std::string& url) {
    std::promise<Download> promise;
    auto future = promise.get_future();
    session
        ->downloadTask(requestFor(url), directory_,
                       [&promise](auto location, auto response, auto error) {
                         // The contents and the file mode are read inside the handler, because the
                         // file is removed after the handler returns.
                         Download seen{location, {}, false, std::move(response), std::move(error)};
                         if (location) {
                           std::ifstream in(*location, std::ios::binary);
                           seen.contents.assign(std::istreambuf_iterator<char>(in), {});
                           struct stat info{};
                           // `ownerOnly` is true only when `stat` succeeds and the permission bits
                           // are exactly 0600.
                           seen.ownerOnly = ::stat(location->c_str(), &info) == 0 && (info.st_mode & 0777) == 0600;
                         }
                         promise.set_value(std::move(seen));
                       })
        ->resume();
    if (future.wait_for(kPatience) != std::future_status::ready) {
      ADD_FAILURE() << "no completion";
      return {};
    }
    return future.get();
  }

  std::size_t filesLeft() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(directory_), {}));
  }
  // Whether no file is left once the tasks queued on `session`'s delegate queue so far have run: a
  // download's file goes in the task that runs its handler, once the handler has returned (or before
  // its outcome is delivered, when the handler is not given it), which may be just after the test
  // sees the outcome.
  bool noFileLeft(const std::shared_ptr<URLSession>& session) const {
    // Queues a marker task and waits for it. Once the marker has run, the tasks queued on the
    // delegate queue before it, including a download's cleanup, have run too.
    auto ran = std::make_shared<std::promise<void>>();
    auto done = ran->get_future();
    session->delegateQueue()->async([ran] { ran->set_value(); });
    if (done.wait_for(kPatience) != std::future_status::ready) {
      ADD_FAILURE() << "the delegate queue did not run";
      return false;
    }
    return filesLeft() == 0;
  }

  std::filesystem::path directory_;
};

// A 404 download still comes with a file, here an empty one. Both files are gone once the queue
// has caught up.
TEST_F(URLSessionDownloadTest, TheBodyComesInAPrivateFileThatIsGoneAfterTheHandler) {
  const Download reply = download(session_, "/echo");
  ASSERT_EQ(reply.error, nullptr);
  ASSERT_TRUE(reply.location);
  EXPECT_EQ(reply.location->parent_path(), directory_);
  EXPECT_EQ(reply.contents, "hello");
  EXPECT_TRUE(reply.ownerOnly);
  EXPECT_EQ(dynamic_cast<const HTTPURLResponse*>(reply.response.get())->statusCode(), 200);
  const Download error = download(session_, "/status/404");
  ASSERT_TRUE(error.location);
  EXPECT_EQ(error.contents, "");
  EXPECT_TRUE(noFileLeft(session_));
}

TEST_F(URLSessionDownloadTest, ABodyLongerThanTheDownloadLimitFailsAndLeavesNoFile) {
  URLSessionConfiguration configuration;
  configuration.maximumReplyLength = 10;  // downloads have their own limit
  configuration.maximumDownloadLength = 1024 * 1024;
  auto session = URLSession::make(configuration);
  EXPECT_EQ(download(session, "/echo").contents, "hello");
  // The 50 MB body exceeds the 1 MiB download limit, so the task gets no location and leaves no
  // partial file behind.
  const Download big = download(session, "/big");
  EXPECT_EQ(big.errorCode(), URLError::Code::dataLengthExceedsMaximum);
  EXPECT_FALSE(big.location);
  EXPECT_TRUE(noFileLeft(session));
}

// A process that ended during a download left its file; a download still running holds its own
// locked. The next download removes the first and leaves the second.
TEST_F(URLSessionDownloadTest, TheNextDownloadRemovesAFileLeftByAnEndedDownloadOnly) {
  // Both files use the ".download-" prefix. The `flock` on the second marks it as belonging to a
  // running download, so only the unlocked file is removed.
  const auto leftOver = directory_ / ".download-a1b2c3";
  const auto inUse = directory_ / ".download-d4e5f6";
  for (const auto& path : {leftOver, inUse}) std::ofstream(path) << "part of a reply";
  const int held = ::open(inUse.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  EXPECT_EQ(download(session_, "/echo").contents, "hello");
  EXPECT_FALSE(std::filesystem::exists(leftOver));
  EXPECT_TRUE(std::filesystem::exists(inUse));
  ::close(held);
  std::filesystem::remove(inUse);
  EXPECT_TRUE(noFileLeft(session_));
}

// The download folder does not exist, so the task fails with `cannotCreateFile` before anything is
// sent. `directory_` is then restored so TearDown removes the real folder.
TEST_F(URLSessionDownloadTest, AFolderThatCannotTakeTheFileFailsTheTaskUnsent) {
  directory_ /= "missing";
  const Download reply = download(session_, "/echo");
  EXPECT_EQ(reply.errorCode(), URLError::Code::cannotCreateFile);
  EXPECT_TRUE(server_.seen().empty());
  directory_ = directory_.parent_path();
}

// The body of a reply whose status is no success carries a message: it is kept up to the error
// maximum, in memory or in a download's file, and the rest is never read, so a server that sends an
// error body without end still gives the task its status at once, with little memory. Error bodies
// within the maximum and success bodies past it arrive whole.
TEST_F(URLSessionDownloadTest, AnErrorBodyIsCutAtItsMaximumAndTheReplyStillArrives) {
  // Error bodies are cut at 64 KiB: an endless 401 body and a 400 body one byte longer both keep
  // exactly the maximum. A 404 body of exactly the maximum and a 100-byte 500 body arrive whole. A
  // 200 body of four times the maximum is not cut, because success bodies are exempt.
  constexpr std::size_t kMaximum = URLSessionConfiguration{}.maximumErrorBodyLength;
  ASSERT_EQ(kMaximum, 64u * 1024);
  const struct {
    int status;
    std::optional<std::size_t> length;  // nullopt: chunks without end
    std::size_t kept;
  } cases[] = {
      {401, std::nullopt, kMaximum},     {400, kMaximum + 1, kMaximum}, {404, kMaximum, kMaximum}, {500, 100, 100},
      {200, 4 * kMaximum, 4 * kMaximum},
  };
  // Byte i is 'a' + i mod 26, so a body kept from the wrong offset or to the wrong length does not
  // compare equal.
  auto expectedBody = [](std::size_t length) {
    std::string body(length, '\0');
    for (std::size_t i = 0; i < length; ++i) body[i] = static_cast<char>('a' + i % 26);
    return body;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + (c.length ? " of " + std::to_string(*c.length) + " bytes" : " endless"));
    RawServer server([&c, &expectedBody](int fd) {
      RawServer::readRequestHead(fd);
      const std::string status = "HTTP/1.1 " + std::to_string(c.status) + " Status\r\nConnection: close\r\n";
      if (c.length) {
        RawServer::sendAll(
            fd, status + "Content-Length: " + std::to_string(*c.length) + "\r\n\r\n" + expectedBody(*c.length));
      } else {
        RawServer::sendAll(fd, status + "Transfer-Encoding: chunked\r\n\r\n");
        // Pieces of 26 KiB each, framed with a hexadecimal size line as chunked encoding requires.
        const std::string piece = expectedBody(26 * 1024);
        char size[16];
        std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
        const std::string chunk = size + piece + "\r\n";
        pollfd closed{fd, POLLIN, 0};
        while (::poll(&closed, 1, 0) == 0) RawServer::sendAll(fd, chunk);
      }
      RawServer::waitForClose(fd);
    });
    Reply reply;
    const std::optional<std::size_t> growth =
        talvex::testing::peakMemoryGrowth([&] { reply = await(start(session_, requestFor(server.url("/data")))); });
    ASSERT_EQ(reply.error, nullptr);
    ASSERT_NE(reply.http(), nullptr);
    EXPECT_EQ(reply.http()->statusCode(), c.status);
    EXPECT_EQ(reply.body(), expectedBody(c.kept));
    // Peak memory growth is checked only when it could be measured, and it must stay under 8 MiB,
    // even for the endless body.
    if (growth) {
      EXPECT_LT(*growth, std::size_t{8} << 20);
    }

    // The same server and the same rule apply to a download: the file holds the same kept bytes as
    // the data task's reply.
    const Download file = downloadFrom(session_, server.url("/file"));
    ASSERT_EQ(file.error, nullptr);
    EXPECT_EQ(dynamic_cast<const HTTPURLResponse*>(file.response.get())->statusCode(), c.status);
    EXPECT_EQ(file.contents, expectedBody(c.kept));
  }
  EXPECT_TRUE(noFileLeft(session_));
}

TEST(URLSessionTimeoutTest, AReplyThatNeverEndsTimesOutAfterTheResourceTimeout) {
  RawServer server([](int fd) {
    RawServer::readRequestHead(fd);
    RawServer::sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
    // One byte every 50 ms keeps the request time-out from firing until the client gives up.
    pollfd closed{fd, POLLIN, 0};
    while (::poll(&closed, 1, 50) == 0) RawServer::sendAll(fd, "x");
  });
  const auto began = steady_clock::now();
  // A request time-out of 2 s and a resource time-out of 0.5 s. A byte every 50 ms keeps the
  // request time-out from firing, so only the resource time-out can end the task.
  const Reply reply = await(start(sessionWithTimeouts(2.0, 0.5), requestFor(server.url("/x"))));
  EXPECT_EQ(reply.errorCode(), URLError::Code::timedOut);
  // The reply would take 5,000 s; room for a loaded machine besides.
  EXPECT_LT(steady_clock::now() - began, std::chrono::seconds(30));
}

// Cancelling a running task completes it on the delegate queue with `cancelled`, no data and no
// response. The server then sees the connection close, and the task's state becomes `completed`.
TEST(URLSessionCancelTest, CancellingARunningTaskStopsTheTransferAndCompletesAsCancelled) {
  WatchedServer watched;
  auto session = URLSession::make();
  std::shared_ptr<URLSessionDataTask> task;
  auto reply = start(session, requestFor(watched.server.url("/x")), &task);
  ASSERT_TRUE(arrives(watched.requestedFuture));
  EXPECT_EQ(task->state(), URLSessionDataTask::State::running);

  task->cancel();
  const Reply cancelled = await(std::move(reply));
  EXPECT_EQ(cancelled.errorCode(), URLError::Code::cancelled);
  EXPECT_FALSE(cancelled.data);
  EXPECT_EQ(cancelled.response, nullptr);
  EXPECT_TRUE(cancelled.onDelegateQueue);
  EXPECT_TRUE(arrives(watched.closedFuture));
  EXPECT_EQ(task->state(), URLSessionDataTask::State::completed);
  task->cancel();  // a second cancel changes nothing
}

// A new task starts `suspended`. When it is cancelled before `resume()`, it completes as cancelled
// and the server never accepts a connection.
TEST(URLSessionCancelTest, ATaskCancelledBeforeResumeCompletesAsCancelledAndNeverSends) {
  WatchedServer watched;
  auto session = URLSession::make();
  std::promise<Reply> promise;
  auto future = promise.get_future();
  auto task =
      session->dataTask(requestFor(watched.server.url("/x")), [&promise](auto data, auto response, auto error) mutable {
        // This handler leaves `onDelegateQueue` at its default; only the error code is checked.
        promise.set_value(Reply{std::move(data), std::move(response), std::move(error)});
      });
  EXPECT_EQ(task->state(), URLSessionDataTask::State::suspended);
  task->cancel();
  task->resume();
  EXPECT_EQ(await(std::move(future)).errorCode(), URLError::Code::cancelled);
  EXPECT_EQ(watched.server.accepted(), 0);
}

// `invalidateAndCancel()` ends the running task as cancelled. A task started on the session
// afterwards also completes as cancelled.
TEST(URLSessionCancelTest, InvalidateAndCancelStopsRunningTasksAndRefusesNewOnes) {
  WatchedServer watched;
  auto session = URLSession::make();
  auto running = start(session, requestFor(watched.server.url("/x")));
  ASSERT_TRUE(arrives(watched.requestedFuture));
  session->invalidateAndCancel();
  EXPECT_EQ(await(std::move(running)).errorCode(), URLError::Code::cancelled);
  EXPECT_EQ(await(start(session, requestFor(watched.server.url("/y")))).errorCode(), URLError::Code::cancelled);
}

TEST(URLSessionLifetimeTest, ARunningTaskFinishesAfterItsSessionIsDropped) {
  std::promise<void> requested;
  auto requestedFuture = requested.get_future();
  std::promise<void> answer;
  auto answerFuture = answer.get_future();
  // The handler signals that the request arrived, then holds its reply until the test releases it.
  // That lets the test drop the session while the reply is still pending.
  RawServer server([&](int fd) {
    RawServer::readRequestHead(fd);
    requested.set_value();
    answerFuture.wait();
    RawServer::sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    RawServer::waitForClose(fd);
  });
  auto session = URLSession::make();
  auto reply = start(session, requestFor(server.url("/x")));
  ASSERT_TRUE(arrives(requestedFuture));
  // The test drops its last handle to the session mid-request; the task must still complete and
  // deliver "ok" with no error.
  session.reset();
  answer.set_value();
  const Reply done = await(std::move(reply));
  EXPECT_EQ(done.error, nullptr);
  EXPECT_EQ(done.body(), "ok");
}

}  // namespace
}  // namespace platform::net
