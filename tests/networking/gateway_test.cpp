// The local gateway, driven over real loopback connections with libcurl.
#include "gateway/gateway.h"
#include "gateway/routes/route_module.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <openssl/ssl.h>
#include <zlib.h>
#include <boost/asio/buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <nlohmann/json.hpp>

#include "gateway/internal/admission.h"
#include "gateway/internal/envelope.h"
#include "gateway/internal/held_bytes.h"
#include "gateway/internal/http_server.h"
#include "gateway/internal/request_json.h"
#include "gateway/internal/sessions.h"
#include "loopback_connection.h"
#include "platform/foundation/base64.h"
#include "support/memory_growth.h"
#include "support/test_certificates.h"
#include "support/test_environment.h"

// Requests and options are written as aggregates that leave trailing members at their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace talvex::gateway {
namespace {

using nlohmann::json;

// How long a test waits for what it expects (a reply, a close, a state the gateway says). A wait
// that is met returns at once, so this is patience for a loaded machine, never a measure of speed.
constexpr auto kPatience = std::chrono::minutes(2);
// What "at once" allows the gateway, with room for a loaded machine under a sanitizer: well below
// the time-outs (5 s) that a server which waits, or reads on, makes its client wait.
constexpr auto kAtOnce = std::chrono::seconds(4);

// ---- a tiny libcurl client ----

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct MimeDeleter {
  void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};

struct HttpReply {
  CURLcode code = CURLE_OK;
  long status = 0;
  std::string body;
  std::string contentType;
};

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::vector<std::string> headers;
  std::optional<std::string> body;
  // Multipart text fields (name, value); sent instead of `body` when not empty.
  std::vector<std::pair<std::string, std::string>> formFields;
  // The authorities trusted for https, in place of the system's.
  std::optional<std::string> caFile;
};

size_t collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// Sends one request on `curl` (reusing its connection when it has one).
HttpReply send(CURL* curl, const HttpRequest& request) {
  HttpReply reply;
  curl_easy_reset(curl);
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(std::chrono::milliseconds(kPatience).count()));
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
  if (request.caFile) curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile->c_str());
  std::unique_ptr<curl_slist, SlistDeleter> headers;
  for (const auto& h : request.headers) headers.reset(curl_slist_append(headers.release(), h.c_str()));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
  std::unique_ptr<curl_mime, MimeDeleter> mime;
  if (!request.formFields.empty()) {
    mime.reset(curl_mime_init(curl));
    for (const auto& [name, value] : request.formFields) {
      curl_mimepart* part = curl_mime_addpart(mime.get());
      curl_mime_name(part, name.c_str());
      curl_mime_data(part, value.c_str(), value.size());
    }
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime.get());
  } else if (request.body) {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body->c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body->size()));
  }
  reply.code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
  char* type = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr) reply.contentType = type;
  return reply;
}

HttpReply send(const HttpRequest& request) {
  CurlHandle curl(curl_easy_init());
  return send(curl.get(), request);
}

json parse(const std::string& text) { return json::parse(text, nullptr, false); }

// ---- a raw client, for what curl does not send ----

// What came back on one connection.
struct RawReply {
  std::string text;
  // Whether the gateway closed the connection after its reply.
  bool closed = false;
  // How long the gateway took to begin its reply once the client had sent all it would (none when
  // it began while the client was still sending), and, when the exchange waited for the close, how
  // long the connection stayed open after the last bytes came. Both measure the gateway, not how
  // long this process took to send.
  std::chrono::steady_clock::duration replyAfter{};
  std::chrono::steady_clock::duration closeAfter{};
  long status() const { return text.starts_with("HTTP/1.1 ") ? std::atol(text.c_str() + 9) : 0; }
};

// The pieces of a body, one a call, and an empty view once it has all been given.
using BodySource = std::function<std::string_view()>;

BodySource bodyOf(std::string body) {
  return [body = std::move(body), given = false]() mutable {
    return std::exchange(given, true) ? std::string_view() : std::string_view(body);
  };
}

// `total` bytes (a multiple of 16 KiB) in pieces of 16 KiB.
BodySource pieces(std::size_t total) {
  return [piece = std::string(16384, 'x'), left = total]() mutable -> std::string_view {
    if (left == 0) return {};
    left -= piece.size();
    return piece;
  };
}

using talvex::testing::wholeReply;

struct SslContextDeleter {
  void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};
struct SslDeleter {
  void operator()(SSL* ssl) const { SSL_free(ssl); }
};

// Sends `head` and then the body from `body` on a new connection to address:port, reading what
// comes back meanwhile. It stops sending once the reply begins, as curl does, and returns once the
// reply is whole, or, with `untilClosed`, once the gateway has closed the connection; within
// kPatience.
// Given `authority` (PEM), it speaks TLS and trusts the certificates that authority signed (for
// any name: the gateways of these tests listen on addresses of their own), beginning the handshake
// `handshakeAfter` the connection was made.
RawReply exchange(const std::string& address, int port, std::string head, const BodySource& body, bool untilClosed,
                  const std::optional<std::filesystem::path>& authority = std::nullopt,
                  std::chrono::milliseconds handshakeAfter = {}) {
  RawReply reply;
  const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
  inet_pton(AF_INET, address.c_str(), &to.sin_addr);
  if (sock < 0 || ::connect(sock, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
    ADD_FAILURE() << "cannot connect to " << address << ":" << port;
    if (sock >= 0) ::close(sock);
    return reply;
  }
  ::fcntl(sock, F_SETFL, ::fcntl(sock, F_GETFL) | O_NONBLOCK);
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  auto waitFor = [&](short events) {
    pollfd entry{.fd = sock, .events = events, .revents = 0};
    return ::poll(&entry, 1, 100) > 0;
  };

  std::unique_ptr<SSL_CTX, SslContextDeleter> context;
  std::unique_ptr<SSL, SslDeleter> ssl;
  if (authority) {
    std::this_thread::sleep_for(handshakeAfter);
    context.reset(SSL_CTX_new(TLS_client_method()));
    EXPECT_EQ(SSL_CTX_load_verify_locations(context.get(), authority->c_str(), nullptr), 1);
    SSL_CTX_set_verify(context.get(), SSL_VERIFY_PEER, nullptr);
    // The gateway's close without close_notify reads as the end, as a socket's does.
    SSL_CTX_set_options(context.get(), SSL_OP_IGNORE_UNEXPECTED_EOF);
    SSL_CTX_set_mode(context.get(), SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    ssl.reset(SSL_new(context.get()));
    SSL_set_fd(ssl.get(), sock);
    bool connected = false;
    while (!connected && std::chrono::steady_clock::now() < deadline) {
      const int result = SSL_connect(ssl.get());
      const int error = SSL_get_error(ssl.get(), result);
      connected = result == 1;
      if (connected) break;
      if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) break;
      waitFor(error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT);
    }
    if (!connected) {
      ADD_FAILURE() << "no TLS session with " << address << ":" << port;
      ssl.reset();
      ::close(sock);
      return reply;
    }
  }
  // What a read or a write did: a count of bytes, kEnded, kNotNow or kFailed.
  constexpr ssize_t kEnded = 0, kNotNow = -1, kFailed = -2;
  auto receive = [&](char* buffer, std::size_t size) -> ssize_t {
    if (ssl) {
      const int got = SSL_read(ssl.get(), buffer, static_cast<int>(size));
      if (got > 0) return got;
      const int error = SSL_get_error(ssl.get(), got);
      if (error == SSL_ERROR_ZERO_RETURN) return kEnded;
      return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE ? kNotNow : kFailed;
    }
    const ssize_t got = ::recv(sock, buffer, size, 0);
    if (got >= 0) return got;
    return errno == EAGAIN || errno == EINTR ? kNotNow : kFailed;
  };
  auto transmit = [&](std::string_view data) -> ssize_t {
    if (ssl) {
      const int sent = SSL_write(ssl.get(), data.data(), static_cast<int>(data.size()));
      if (sent > 0) return sent;
      const int error = SSL_get_error(ssl.get(), sent);
      return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE ? kNotNow : kFailed;
    }
    const ssize_t sent = ::send(sock, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent >= 0) return sent;
    return errno == EAGAIN || errno == EINTR ? kNotNow : kFailed;
  };

  std::string pending = std::move(head);
  bool sending = true;
  // When the client had sent all it would, and when the last bytes came.
  std::optional<std::chrono::steady_clock::time_point> sent, lastBytes;
  auto stopSending = [&] {
    if (sending && !sent) sent = std::chrono::steady_clock::now();
    sending = false;
  };
  while (std::chrono::steady_clock::now() < deadline) {
    // A TLS session may hold bytes it has read from the socket already.
    bool readable = ssl && SSL_has_pending(ssl.get()) == 1;
    short events = 0;
    if (!readable) {
      pollfd entry{.fd = sock, .events = static_cast<short>(POLLIN | (sending ? POLLOUT : 0)), .revents = 0};
      if (::poll(&entry, 1, 100) <= 0) continue;
      events = entry.revents;
      readable = (events & (POLLIN | POLLHUP | POLLERR)) != 0;
    }
    if (readable) {
      char buffer[16384];
      const ssize_t got = receive(buffer, sizeof buffer);
      if (got == kEnded) {
        reply.closed = true;
        if (lastBytes) reply.closeAfter = std::chrono::steady_clock::now() - *lastBytes;
        break;
      }
      if (got == kFailed) break;
      if (got > 0) {
        const auto now = std::chrono::steady_clock::now();
        if (!lastBytes) reply.replyAfter = sent ? now - *sent : std::chrono::steady_clock::duration{};
        lastBytes = now;
        reply.text.append(buffer, static_cast<std::size_t>(got));
        sending = false;
        if (!untilClosed && wholeReply(reply.text)) break;
      }
      continue;
    }
    if (sending && (events & POLLOUT) != 0) {
      if (pending.empty()) pending = body();
      if (pending.empty()) {
        stopSending();
        continue;
      }
      const ssize_t written = transmit(pending);
      if (written > 0) pending.erase(0, static_cast<std::size_t>(written));
      if (written == kFailed) stopSending();
    }
  }
  ssl.reset();
  ::close(sock);
  return reply;
}

// A server certificate and key from a throw-away authority, made once for the test process, and
// the authority's certificate.
struct TestTlsFiles {
  std::filesystem::path authority, certificate, key;
};

const TestTlsFiles& testTlsFiles() {
  static const TestTlsFiles files = [] {
    const auto folder = talvex::testing::appHome() / "gateway-bounds-tls";
    TestTlsFiles made{folder / "authority.pem", folder / "server.pem", folder / "server.key"};
    talvex::testing::TestAuthority authority;
    authority.writeCertificate(made.authority);
    authority.issue({"127.0.0.1"}, made.certificate, made.key);
    return made;
  }();
  return files;
}

// `options` with the TLS port too, on a free port.
GatewayOptions withTls(GatewayOptions options) {
  options.tlsCertFile = testTlsFiles().certificate;
  options.tlsKeyFile = testTlsFiles().key;
  options.tlsPort = 0;
  return options;
}

// A gateway port as the bound tests reach it: its number, the base path of its routes, and over
// TLS the authority to trust.
struct PortUnderTest {
  const char* name;
  int port;
  std::string base;
  std::optional<std::filesystem::path> authority;
};

std::vector<PortUnderTest> httpAndTlsPorts(const Gateway& gateway) {
  return {{"http", gateway.plainPort(), "/api/v1", std::nullopt},
          {"https", gateway.tlsPort(), "/SecureOnBoarding/api/v1", testTlsFiles().authority}};
}

// `text` compressed as gzip (zlib's format with `gzip`, else deflate's).
std::string compressed(std::string_view text, bool gzip) {
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 31 : 15, 9, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out(deflateBound(&stream, text.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// ---- fixture ----

class GatewayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto started = startOnLoopback();
    ASSERT_TRUE(started) << started.error();
    gateway_ = std::move(*started);
    envelope_ = internal::Envelope::fromKeyText(talvex::testing::kTestCipherKey);
    ASSERT_TRUE(envelope_);
  }

  std::string plain(std::string_view route) const { return gateway_->plainBaseUrl() + "/api/v1" + std::string(route); }
  std::string secure(std::string_view route) const {
    return gateway_->secureBaseUrl() + "/SecureOnBoarding/api/v1" + std::string(route);
  }

  std::string sealBody(const json& body) const { return json{{"data", *envelope_->seal(body.dump())}}.dump(); }
  json openReply(const HttpReply& reply) const {
    json outer = parse(reply.body);
    if (!outer.is_object() || !outer.contains("Data") || !outer["Data"].is_string())
      return json(json::value_t::discarded);
    auto plainText = envelope_->open(outer["Data"].get<std::string>());
    return plainText ? parse(*plainText) : json(json::value_t::discarded);
  }

  // Opens an onboarding session on the plain port and returns its "Authorization" value.
  std::string bearer() {
    auto reply = send({"POST",
                       plain("/Auth/GenerateOnboardingSessionToken"),
                       {"Content-Type: application/json"},
                       R"({"tenantId":"t","tenantSecret":"s","deviceId":"d","correlationId":"","requestId":""})"});
    EXPECT_EQ(reply.status, 200);
    return "Bearer " + parse(reply.body).value("token", std::string());
  }

  // Adds `number` to the session of `auth` (an "Authorization" field; none when empty).
  long addPhone(const std::string& auth, const std::string& number) {
    return send({"POST", plain("/onboarding/PhoneInfo"), fields(auth), json{{"phoneNumber", number}}.dump()}).status;
  }
  // Sends the code to the number the session of `auth` added last and checks it: the numbers the
  // session has verified, or the status and message of the call refused.
  std::vector<std::string> verifyAddedPhone(const std::string& auth) {
    for (const auto& [route, body] : {std::pair{"/onboarding/PhoneInfo/SendOtp", "{}"},
                                      std::pair{"/onboarding/PhoneInfo/ValidateOTP", R"({"otp":"123456"})"}}) {
      const HttpReply reply = send({"POST", plain(route), fields(auth), body});
      if (reply.status != 200) return {std::to_string(reply.status) + " " + parse(reply.body).value("message", "")};
    }
    const json verified = parse(send({"GET", plain("/onboarding/PhoneInfo/GetVerifiedPhones"), fields(auth)}).body);
    std::vector<std::string> numbers;
    for (const json& entry : verified) numbers.push_back(entry.value("phoneNumber", ""));
    return numbers;
  }
  static std::vector<std::string> fields(const std::string& auth) {
    std::vector<std::string> headers = {"Content-Type: application/json"};
    if (!auth.empty()) headers.push_back(auth);
    return headers;
  }

  void useScenario(std::string_view text) {
    std::string error;
    auto scenario = Scenario::fromJsonText(text, &error);
    ASSERT_TRUE(scenario) << error;
    gateway_->setScenario(std::move(*scenario));
  }

  std::unique_ptr<Gateway> gateway_;
  std::optional<internal::Envelope> envelope_;
};

// ---- cipher envelope ----

TEST(GatewayEnvelope, SealsLikeTheKnownAnswerAndOpensItAgain) {
  auto envelope = internal::Envelope::fromKeyText("TestCipherKey-16");
  ASSERT_TRUE(envelope);
  EXPECT_EQ(envelope->seal(R"({"token":"abc"})"), "tQbYtpOW3d7YCsklS5vw+Q==");
  EXPECT_EQ(envelope->open("tQbYtpOW3d7YCsklS5vw+Q=="), R"({"token":"abc"})");
  // Broken Base64 (a line break, a foreign character, a cut) does not open.
  EXPECT_FALSE(envelope->open("tQbYtpOW3d7Y\nCsklS5vw+Q=="));
  EXPECT_FALSE(envelope->open("tQbYtpOW3d7YCsklS5vw+Q=!"));
  EXPECT_FALSE(envelope->open("tQbYtpOW3d7YCsklS5vw"));
  EXPECT_FALSE(envelope->open(""));
}

TEST(GatewayEnvelope, KeyTextMustGiveThirtyTwoBytes) {
  EXPECT_FALSE(internal::Envelope::fromKeyText(""));
  EXPECT_FALSE(internal::Envelope::fromKeyText("fifteen-chars!!"));
  EXPECT_FALSE(internal::Envelope::fromKeyText("seventeen-chars!!"));
  // 16 characters, but one outside the BMP takes two UTF-16 units.
  EXPECT_FALSE(internal::Envelope::fromKeyText("fifteen-chars!!\xF0\x9F\x98\x80"));
  EXPECT_TRUE(
      internal::Envelope::fromKeyText("\xC3\xA9"
                                      "bcdefghijklmnop"));
}

TEST(GatewayStart, RefusesAnUnusableKeyOrAddress) {
  EXPECT_FALSE(Gateway({.bindAddress = "127.0.0.1", .plainPort = 0, .securePort = 0, .cipherKey = "short"}).start());
  EXPECT_FALSE(Gateway({.bindAddress = "localhost", .plainPort = 0, .securePort = 0}).start());
}

// ---- default walk ----

TEST_F(GatewayTest, PlainRoundTripRecordsTheRequest) {
  std::string body = R"({"tenantId":"t1","tenantSecret":"s1","deviceId":"dev","correlationId":"c","requestId":""})";
  auto reply = send({"POST",
                     plain("/Auth/GenerateOnboardingSessionToken") + "?x=1",
                     {"Content-Type: application/json", "Accept-Language: en"},
                     body});
  ASSERT_EQ(reply.code, CURLE_OK);
  EXPECT_EQ(reply.status, 200);
  json token = parse(reply.body);
  ASSERT_TRUE(token.is_object()) << reply.body;
  EXPECT_TRUE(token["token"].is_string());
  EXPECT_TRUE(token["expirationDate"].is_string());

  auto seen = gateway_->requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].path, "/api/v1/Auth/GenerateOnboardingSessionToken");
  EXPECT_EQ(seen[0].route, "/Auth/GenerateOnboardingSessionToken");
  EXPECT_EQ(seen[0].query, "x=1");
  EXPECT_EQ(seen[0].body, body);
  EXPECT_EQ(seen[0].header("accept-language"), "en");
  EXPECT_FALSE(seen[0].header("Authorization"));
  EXPECT_FALSE(seen[0].secure);
  EXPECT_EQ(seen[0].status, 200);
  EXPECT_EQ(gateway_->issuedTokens(), std::vector<std::string>{token["token"].get<std::string>()});
}

struct WalkStep {
  const char* method;
  const char* route;
  const char*
      expectKey;  // a key the default reply holds (empty: the default onboarding steps; "[": the level of trust)
};

TEST_F(GatewayTest, DefaultScenarioAnswersEveryStartUpAndAuthenticationCall) {
  for (const char* tokenRoute :
       {"/Auth/GenerateOnboardingSessionToken", "/Auth/GenerateAuthRequestSessionToken",
        "/Auth/GenerateUpdateRequestSessionToken", "/Auth/GenerateForgetSessionTokenForOrganization"}) {
    auto reply = send({"POST", plain(tokenRoute), {"Content-Type: application/json"}, R"({"tenantId":"t"})"});
    EXPECT_EQ(reply.status, 200) << tokenRoute;
    EXPECT_TRUE(parse(reply.body).contains("token")) << tokenRoute;
  }
  std::string auth = "Authorization: " + bearer();
  const WalkStep steps[] = {
      {"GET", "/Configuration/GetStepsConfiguration", ""},
      {"GET", "/LevelOfTrust/GetCurrentSessionLevelOfTrustSteps", "["},
      {"POST", "/SignContractRequest/Initialize", nullptr},
      {"POST", "/authentication/AuthenticationRequest/InitializeRequest", nullptr},
      {"POST", "/onboarding/Request/InitializeRequest", "requestId"},
      {"GET", "/onboarding/Request/GetCurrentStep", "status"},
      {"GET", "/Applicant/GetApplicantId", "value"},
      {"GET", "/authentication/EmailOtpAuthentication/SendEmailOtp", nullptr},
      {"GET", "/authentication/PhoneOtpAuthentication/SendPhoneOtp", nullptr},
      {"GET", "/authentication/CheckSecurityQuestions/GetRandomQuestion", "question"},
      {"POST", "/authentication/NationalIdAndPassportExpiration/CheckNationIDAndPassportInfo", nullptr},
  };
  for (const auto& step : steps) {
    auto reply = send({step.method,
                       plain(step.route),
                       {auth, "Content-Type: application/json"},
                       std::string(step.method) == "POST" ? std::optional<std::string>("{}") : std::nullopt});
    EXPECT_EQ(reply.status, 200) << step.route;
    json body = parse(reply.body);
    if (step.expectKey == nullptr) {
      EXPECT_TRUE(body.is_object()) << step.route;
    } else if (*step.expectKey == '\0') {
      EXPECT_EQ(body, talvex::gateway::defaultOnboardingSteps()) << step.route;
    } else if (*step.expectKey == '[') {
      EXPECT_EQ(body, talvex::gateway::defaultLevelOfTrustSteps()) << step.route;
    } else {
      EXPECT_TRUE(body.contains(step.expectKey)) << step.route << ": " << reply.body;
    }
  }
  // The current step says the registration is complete.
  auto current = parse(send({"GET", plain("/onboarding/Request/GetCurrentStep"), {auth}}).body);
  EXPECT_EQ(current["status"], 3);
  EXPECT_TRUE(current["currentStepSettings"].is_null());
}

TEST_F(GatewayTest, SignContractTokenTakesAMultipartForm) {
  HttpRequest request{"POST", plain("/Auth/GenerateSignContractRequestSessionToken")};
  request.formFields = {{"TenantId", "t"}, {"ApplicantId", "a"}, {"SignContractMode", "5"}};
  auto reply = send(request);
  EXPECT_EQ(reply.status, 200);
  EXPECT_TRUE(parse(reply.body).contains("token"));
  auto seen = gateway_->requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(parse(seen[0].body), json({{"TenantId", "t"}, {"ApplicantId", "a"}, {"SignContractMode", "5"}}));
}

TEST_F(GatewayTest, NationalIdPhotoIsAPngOnThePlainPortOnly) {
  std::string auth = "Authorization: " + bearer();
  for (const std::string& url :
       {plain("/onboarding/Image/GetNationalIdPhotoImage"),
        gateway_->plainBaseUrl() + "/OnBoarding/api/v1/onboarding/Image/GetNationalIdPhotoImage"}) {
    auto reply = send({"GET", url, {auth, "Content-Type: application/json"}});
    EXPECT_EQ(reply.status, 200) << url;
    EXPECT_EQ(reply.contentType, "image/png");
    EXPECT_EQ(reply.body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  }
  EXPECT_EQ(send({"GET", secure("/onboarding/Image/GetNationalIdPhotoImage"), {auth}}).status, 404);
  EXPECT_EQ(send({"GET", gateway_->plainBaseUrl() + "/OnBoarding/api/v1/Applicant/GetApplicantId", {auth}}).status,
            404);
}

TEST_F(GatewayTest, UnknownRoutesAndMethodsAreNotFound) {
  std::string auth = "Authorization: " + bearer();
  for (const HttpRequest& request :
       {HttpRequest{"GET", plain("/No/Such/Route"), {auth}},
        HttpRequest{"POST", plain("/Applicant/GetApplicantId"), {auth}, "{}"},
        HttpRequest{"GET", gateway_->plainBaseUrl() + "/Applicant/GetApplicantId"},
        HttpRequest{"GET", gateway_->secureBaseUrl() + "/api/v1/Applicant/GetApplicantId"}}) {
    auto reply = send(request);
    EXPECT_EQ(reply.status, 404) << request.url;
  }
}

// ---- authorization ----

TEST_F(GatewayTest, MissingOrUnknownTokenIs401WithAMessage) {
  const std::vector<std::vector<std::string>> badHeaders = {
      {}, {"Authorization: Bearer not-a-token"}, {"Authorization: gw-onboarding-1"}, {"Authorization;"}};
  for (const auto& headers : badHeaders) {
    auto reply = send({"GET", plain("/Configuration/GetStepsConfiguration"), headers});
    EXPECT_EQ(reply.status, 401);
    EXPECT_TRUE(parse(reply.body)["message"].is_string()) << reply.body;
  }
  // Encrypted port: the message travels in the envelope.
  auto reply = send({"GET", secure("/Applicant/GetApplicantId")});
  EXPECT_EQ(reply.status, 401);
  EXPECT_TRUE(openReply(reply)["message"].is_string()) << reply.body;
  // With a token handed out by the gateway the same call passes.
  EXPECT_EQ(send({"GET", plain("/Configuration/GetStepsConfiguration"), {"Authorization: " + bearer()}}).status, 200);
}

TEST_F(GatewayTest, StepChangeLogTakesAnEmptyTokenButNoUnknownOne) {
  std::string body = R"({"payload":"THE REQUEST"})";
  EXPECT_EQ(
      send({"POST", plain("/Auth/LogPayload"), {"Authorization;", "Content-Type: application/json"}, body}).status,
      200);
  EXPECT_EQ(send({"POST", plain("/Auth/LogPayload"), {"Authorization: " + bearer()}, body}).status, 200);
  EXPECT_EQ(send({"POST", plain("/Auth/LogPayload"), {"Authorization: Bearer nope"}, body}).status, 401);
  EXPECT_EQ(parse(gateway_->requests().at(0).body), json({{"payload", "THE REQUEST"}}));
  // The empty field is recorded as it was sent.
  EXPECT_EQ(gateway_->requests().at(0).header("Authorization"), "");
}

TEST_F(GatewayTest, TokenFromAScenarioReplyIsAccepted) {
  useScenario(R"({"routes": {"/Auth/GenerateOnboardingSessionToken": {"body": {"token": "scripted"}}}})");
  EXPECT_EQ(bearer(), "Bearer scripted");
  EXPECT_EQ(send({"GET", plain("/Applicant/GetApplicantId"), {"Authorization: Bearer scripted"}}).status, 200);
}

TEST_F(GatewayTest, ScenarioCanTurnTheTokenCheckOff) {
  useScenario(R"({"requireToken": false})");
  EXPECT_EQ(send({"GET", plain("/Applicant/GetApplicantId")}).status, 200);
  useScenario(R"({"routes": {"/Applicant/GetApplicantId": {"requireToken": false, "body": {"value": "x"}}}})");
  EXPECT_EQ(send({"GET", plain("/Applicant/GetApplicantId")}).body, R"({"value":"x"})");
  EXPECT_EQ(send({"GET", plain("/onboarding/Request/GetCurrentStep")}).status, 401);
}

TEST_F(GatewayTest, ForgetLocationIsTakenAsTextsAfterThePasswordWithTheSessionTokenOnly) {
  auto post = [&](const char* route, const std::string& token, const std::string& body) {
    return send({"POST", plain(route), {"Authorization: Bearer " + token, "Content-Type: application/json"}, body});
  };
  auto session = parse(send({"POST",
                             plain("/Auth/GenerateForgetSessionTokenForOrganization"),
                             {"Content-Type: application/json"},
                             R"({"tenantId":"t"})"})
                           .body)
                     .value("token", std::string());
  auto step = parse(post("/Auth/GenerateForgetRequestTokenForStep", session,
                         R"({"nationalIdOrPassportNumber":"29901011234567","step":6})")
                        .body)
                  .value("token", std::string());
  ASSERT_FALSE(session.empty());
  ASSERT_FALSE(step.empty());
  const std::string texts = R"({"latitude":"30.0444","longitude":"31.2357"})";
  const char* location = "/forget/ForgetLocationInfo/Update";
  EXPECT_EQ(post("/forget/ForgetRequest/Initialize/6", session, "").status, 200);
  EXPECT_EQ(parse(post(location, session, texts).body)["message"], "The password was not checked");
  EXPECT_EQ(post("/forget/ForgetRequest/VerifyPassword", session, R"({"password":"p","updateStepId":6})").status, 200);
  EXPECT_EQ(post(location, step, texts).status, 401);
  EXPECT_EQ(post(location, session, R"({"latitude":30.0444,"longitude":31.2357})").status, 400);
  EXPECT_EQ(post(location, session, texts).status, 200);
  // The step is done: its forget request is closed.
  EXPECT_EQ(parse(post(location, session, texts).body)["message"], "No forget request is open");
}

// ---- encrypted port ----

TEST_F(GatewayTest, EncryptedRoundTripRecordsTheDecryptedBody) {
  json body = {{"tenantId", "t1"}, {"tenantSecret", "s1"}, {"applicantId", "a1"}, {"levelOfTrutToken", "L"}};
  auto reply = send(
      {"POST", secure("/Auth/GenerateAuthRequestSessionToken"), {"Content-Type: application/json"}, sealBody(body)});
  ASSERT_EQ(reply.code, CURLE_OK);
  EXPECT_EQ(reply.status, 200);
  json outer = parse(reply.body);
  ASSERT_TRUE(outer.is_object());
  EXPECT_EQ(outer.size(), 1u);
  json token = openReply(reply);
  ASSERT_TRUE(token.is_object()) << reply.body;
  std::string value = token["token"].get<std::string>();

  // The next call carries the token and gets an enveloped list.
  auto steps =
      send({"GET", secure("/LevelOfTrust/GetCurrentSessionLevelOfTrustSteps"), {"Authorization: Bearer " + value}});
  EXPECT_EQ(steps.status, 200);
  EXPECT_EQ(openReply(steps), gateway::defaultLevelOfTrustSteps());

  auto seen = gateway_->requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].secure);
  EXPECT_TRUE(seen[0].bodyReadable);
  EXPECT_EQ(seen[0].path, "/SecureOnBoarding/api/v1/Auth/GenerateAuthRequestSessionToken");
  EXPECT_EQ(parse(seen[0].body), body);
  EXPECT_EQ(seen[1].body, "");
}

TEST_F(GatewayTest, EncryptedMultipartDataPartIsOpened) {
  json fields = {{"TenantId", "t"}, {"ContractTemplateId", "7"}};
  HttpRequest request{"POST", secure("/Auth/GenerateSignContractRequestSessionToken")};
  request.formFields = {{"Data", *envelope_->seal(fields.dump())}};
  auto reply = send(request);
  EXPECT_EQ(reply.status, 200);
  EXPECT_TRUE(openReply(reply).contains("token"));
  EXPECT_EQ(parse(gateway_->requests().at(0).body), fields);
}

TEST_F(GatewayTest, UnreadableEnvelopeIs400AndRecordedAsReceived) {
  const std::string bodies[] = {R"({"data":null})", R"({"data":"not base64!"})",
                                R"({"Data":"tQbYtpOW3d7YCsklS5vw+Q=="})", "plain text",
                                R"({"data":"AAAAAAAAAAAAAAAAAAAAAA=="})"};
  for (const auto& body : bodies) {
    gateway_->clearRequests();
    auto reply =
        send({"POST", secure("/Auth/GenerateOnboardingSessionToken"), {"Content-Type: application/json"}, body});
    EXPECT_EQ(reply.status, 400) << body;
    EXPECT_TRUE(openReply(reply)["message"].is_string()) << body;
    auto seen = gateway_->requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].bodyReadable);
    EXPECT_EQ(seen[0].body, body);
  }
}

// ---- request bounds ----

// JSON past the bounds of a request (nesting, list length, values and members) is refused with 400
// on either port, after the token check, and costs about the body's own length: 16 MB of "[" took
// the gateway past a gigabyte, 60 MB of "{}" to two.
TEST_F(GatewayTest, HostileJsonBodiesAre400WithLittleMemory) {
  std::string list = "[{}";
  for (int i = 1; i < 1000; ++i) list += ",{}";
  list += "]";
  std::string wide = "[" + list;
  for (int i = 1; i < 2000; ++i) wide.append(",").append(list);
  wide += "]";
  std::string members = R"({"phoneNumber":"01012345678")";
  for (int i = 0; i < 20'000; ++i) members.append(",\"m").append(std::to_string(i)).append("\":0");
  members += "}";
  const std::string auth = "Authorization: " + bearer();
  const struct {
    const char* name;
    std::string url;
    std::string body;
    bool withToken;
    long status;
  } cases[] = {
      {"16 MB of [", plain("/onboarding/PhoneInfo"), std::string(16u << 20, '['), true, 400},
      {"2 million {} in lists of 1000", plain("/onboarding/PhoneInfo"), wide, true, 400},
      {"2 million {} without a token", plain("/onboarding/PhoneInfo"), wide, false, 401},
      {"a record of 20,000 members", plain("/onboarding/PhoneInfo"), members, true, 400},
      {"sealed: 1 MB of [", secure("/onboarding/PhoneInfo"),
       json{{"data", *envelope_->seal(std::string(1u << 20, '['))}}.dump(), true, 400},
      {"sealed: a record of 20,000 members", secure("/onboarding/PhoneInfo"),
       json{{"data", *envelope_->seal(members)}}.dump(), true, 400},
      {"sealed: 1 MB of [ in the envelope", secure("/onboarding/PhoneInfo"),
       R"({"data":"x","x":)" + std::string(1u << 20, '[') + "}", true, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> headers = {"Content-Type: application/json"};
    if (c.withToken) headers.push_back(auth);
    HttpReply reply;
    const std::optional<std::size_t> growth =
        talvex::testing::peakMemoryGrowth([&] { reply = send({"POST", c.url, headers, c.body}); });
    EXPECT_EQ(reply.status, c.status);
    if (growth) {
      EXPECT_LT(*growth, std::size_t{160} << 20);
    }
  }
  // A record within the bounds is a request like any other.
  EXPECT_EQ(send({"POST",
                  plain("/onboarding/PhoneInfo"),
                  {"Content-Type: application/json", auth},
                  R"({"phoneNumber":"01012345678"})"})
                .status,
            200);
}

// The servers take a body up to the request limit, which leaves room for the framework's largest
// requests (a liveness video of a capture file's largest size, sent as it is in a multipart form),
// and answer a longer one with 413, unread.
TEST_F(GatewayTest, ARequestPastTheLengthLimitIs413) {
  const std::string auth = "Authorization: " + bearer();
  auto post = [&](const std::function<void(CURL*)>& body) {
    CurlHandle curl(curl_easy_init());
    std::unique_ptr<curl_slist, SlistDeleter> headers(curl_slist_append(nullptr, auth.c_str()));
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(std::chrono::milliseconds(kPatience).count()));
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, collect);
    std::string reply;
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &reply);
    body(curl.get());
    curl_easy_perform(curl.get());
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    return status;
  };
  const std::string video(64u << 20, 'v');
  std::unique_ptr<curl_mime, MimeDeleter> form;
  const long videoStatus = post([&](CURL* curl) {
    curl_easy_setopt(curl, CURLOPT_URL, plain("/onboarding/BiometricTest/UploadLivenessVideo").c_str());
    form.reset(curl_mime_init(curl));
    curl_mimepart* part = curl_mime_addpart(form.get());
    curl_mime_name(part, "record");
    curl_mime_filename(part, "livenses.mp4");
    curl_mime_type(part, "video/mp4");
    curl_mime_data(part, video.data(), video.size());
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, form.get());
  });
  EXPECT_EQ(videoStatus, 200);

  // A body of the limit and one byte, made as it is sent.
  struct Source {
    std::size_t left = kMaximumRequestLength + 1;
    static size_t read(char* buffer, size_t size, size_t count, void* user) {
      auto* self = static_cast<Source*>(user);
      const size_t n = std::min(size * count, self->left);
      std::fill_n(buffer, n, 'x');
      self->left -= n;
      return n;
    }
  } source;
  const long longStatus = post([&](CURL* curl) {
    curl_easy_setopt(curl, CURLOPT_URL, plain("/onboarding/PhoneInfo").c_str());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &Source::read);
    curl_easy_setopt(curl, CURLOPT_READDATA, &source);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(source.left));
  });
  EXPECT_EQ(longStatus, 413);
  EXPECT_EQ(gateway_->requests().size(), 2u) << "the token and the video; the long body reaches no route";
}

// A body is held to the request limit while it is read, however it comes: chunked, compressed, or
// declared longer than the limit, asking first or not. Past the limit the gateway answers 413 and
// closes the connection without reading further (a chunked body of 200 MiB was taken whole, and
// 1 MB of gzip inflated to 1 GiB before a 500); within it, the body is decoded and served. A form
// is counted as sent, whatever follows its last part, and one with a Content-Encoding is refused
// unread with 415: the form parser kept what a gzip form inflated to after its closing boundary,
// uncounted (1 MB took the gateway to a gigabyte). The same on the TLS port, where a declared
// length past the limit had been read through in full and the connection left open after the 413.
// A refusal that closes the connection says so, with no Keep-Alive field.
TEST(GatewayRequestLimit, ABodyPastTheLimitIs413AndClosesTheConnectionHoweverItComes) {
  constexpr std::size_t kLimit = 1u << 20;
  auto started = startOnLoopback(withTls({.plainPort = 0, .securePort = 0, .maximumRequestLength = kLimit}));
  ASSERT_TRUE(started) << started.error();
  Gateway& gateway = **started;
  // `text` in chunks of 16 KiB, then the last chunk.
  auto chunked = [](std::string text) -> BodySource {
    return [text = std::move(text), at = std::size_t{0}, chunk = std::string()]() mutable -> std::string_view {
      if (at > text.size()) return {};
      const std::size_t n = std::min<std::size_t>(16384, text.size() - at);
      char size[32];
      std::snprintf(size, sizeof size, "%zx\r\n", n);
      chunk = n == 0 ? std::string("0\r\n\r\n") : size + text.substr(at, n) + "\r\n";
      at += n == 0 ? 1 : n;
      return chunk;
    };
  };
  auto withLength = [](const std::string& body) { return "Content-Length: " + std::to_string(body.size()) + "\r\n"; };
  const std::string asJson = "Content-Type: application/json\r\n";
  const std::string within = json::object({{"payload", std::string(kLimit - 4096, 'w')}}).dump();
  const std::string past = json::object({{"payload", std::string(kLimit, 'p')}}).dump();
  const std::string inflatesPast = compressed(json::object({{"payload", std::string(4 * kLimit, 'p')}}).dump(), true);
  const std::string form = "--b\r\nContent-Disposition: form-data; name=\"record\"; filename=\"v.mp4\"\r\n\r\n" +
                           std::string(kLimit + 1, 'v') + "\r\n--b--\r\n";
  const std::string gzipWithin = compressed(within, true);
  const std::string deflateWithin = compressed(within, false);
  const std::string formHead = "Content-Type: multipart/form-data; boundary=b\r\n";
  const std::string trailedForm =
      "--b\r\nContent-Disposition: form-data; name=\"Data\"\r\n\r\nx\r\n--b--" + std::string(kLimit + 1, 'A');
  const std::string smallForm = "--b\r\nContent-Disposition: form-data; name=\"Data\"\r\n\r\nx\r\n--b--\r\n";
  const std::string gzipForm = compressed(trailedForm + std::string(4 * kLimit, 'A'), true);
  const std::string gzipSmallForm = compressed(smallForm, true);
  // Up to twice the limit, whatever the length declared.
  auto endless = [] { return pieces(2 * kLimit); };
  struct Case {
    const char* name;
    std::string headers;
    std::function<BodySource()> body;  // a new source for each port
    long status;                       // 200: read whole and served
  };
  const Case cases[] = {
      {"chunked, past the limit", asJson + "Transfer-Encoding: chunked\r\n", [&] { return chunked(past); }, 413},
      {"a chunked form whose part passes the limit",
       "Content-Type: multipart/form-data; boundary=b\r\nTransfer-Encoding: chunked\r\n", [&] { return chunked(form); },
       413},
      {"gzip that inflates past the limit", asJson + "Content-Encoding: gzip\r\n" + withLength(inflatesPast),
       [&] { return bodyOf(inflatesPast); }, 413},
      {"declared past the limit, sent without asking first", asJson + "Content-Length: 1073741824\r\n", endless, 413},
      {"declared past the limit, asking first", asJson + "Expect: 100-continue\r\nContent-Length: 1073741824\r\n",
       endless, 413},
      {"a form with more than the limit past its closing boundary", formHead + withLength(trailedForm),
       [&] { return bodyOf(trailedForm); }, 413},
      {"the same form, chunked", formHead + "Transfer-Encoding: chunked\r\n", [&] { return chunked(trailedForm); },
       413},
      {"a gzip form inflating past the limit", formHead + "Content-Encoding: gzip\r\n" + withLength(gzipForm),
       [&] { return bodyOf(gzipForm); }, 415},
      {"a small gzip form, asking first",
       formHead + "Content-Encoding: gzip\r\nExpect: 100-continue\r\n" + withLength(gzipSmallForm),
       [&] { return bodyOf(gzipSmallForm); }, 415},
      {"chunked, within the limit", asJson + "Transfer-Encoding: chunked\r\n", [&] { return chunked(within); }, 200},
      {"gzip, within the limit", asJson + "Content-Encoding: gzip\r\n" + withLength(gzipWithin),
       [&] { return bodyOf(gzipWithin); }, 200},
      {"deflate, within the limit", asJson + "Content-Encoding: deflate\r\n" + withLength(deflateWithin),
       [&] { return bodyOf(deflateWithin); }, 200},
  };
  for (const auto& port : httpAndTlsPorts(gateway)) {
    // The TLS port's routes take sealed bodies only: one read whole is answered 400 there.
    const long servedStatus = port.authority ? 400 : 200;
    const std::string head = "POST " + port.base + "/Auth/LogPayload HTTP/1.1\r\nHost: gateway\r\nAuthorization:\r\n";
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(port.name) + ", " + c.name);
      gateway.clearRequests();
      const bool refused = c.status != 200;
      auto reply =
          exchange(gateway.bindAddress(), port.port, head + c.headers + "\r\n", c.body(), refused, port.authority);
      EXPECT_EQ(reply.status(), refused ? c.status : servedStatus) << reply.text.substr(0, 300);
      EXPECT_EQ(reply.closed, refused);
      const std::string replyHead = reply.text.substr(0, reply.text.find("\r\n\r\n"));
      EXPECT_EQ(replyHead.find("Connection: close") != std::string::npos, refused) << replyHead;
      if (refused) {
        EXPECT_EQ(replyHead.find("Keep-Alive"), std::string::npos) << replyHead;
        // At once: a server that reads on past the limit, or leaves the connection open after its
        // 413, keeps the client waiting for its read time-out (5 s).
        EXPECT_LT(reply.replyAfter, kAtOnce);
        EXPECT_LT(reply.closeAfter, kAtOnce);
      }
      auto seen = gateway.requests();
      if (refused) {
        EXPECT_TRUE(seen.empty()) << "a body past the limit reaches no route";
      } else {
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].bodyLength, within.size());
        EXPECT_EQ(seen[0].bodyDigest, digestOf(within));
        EXPECT_EQ(seen[0].header("Authorization"), "") << "the empty field is recorded as sent";
      }
    }
  }
}

// A decoded body past a megabyte, whose length was never declared, is given the room of the longest
// body at once: it reaches its route byte for byte, gzip and deflate alike, under the default limit
// and under one it fills exactly (one byte more is 413).
TEST(GatewayRequestLimit, ADecodedBodyPastAMegabyteReachesItsRouteWhole) {
  // Letters drawn at random, so that a piece lost, repeated or moved changes the digest.
  std::minstd_rand random(7);
  std::string letters(3u << 20, 'a');
  for (char& c : letters) c = static_cast<char>('a' + random() % 26);
  const std::string body = json::object({{"payload", letters}}).dump();
  for (const std::size_t limit : {std::size_t{0}, body.size()}) {
    GatewayOptions options{.plainPort = 0, .securePort = 0};
    if (limit != 0) options.maximumRequestLength = limit;
    auto started = startOnLoopback(options);
    ASSERT_TRUE(started) << started.error();
    Gateway& gateway = **started;
    for (const bool gzip : {true, false}) {
      SCOPED_TRACE(std::string(gzip ? "gzip" : "deflate") + (limit != 0 ? ", a limit the body fills" : ""));
      gateway.clearRequests();
      const std::string encoded = compressed(body, gzip);
      const std::string head = std::string("POST /api/v1/Auth/LogPayload HTTP/1.1\r\nHost: gateway\r\n") +
                               "Content-Type: application/json\r\nContent-Encoding: " + (gzip ? "gzip" : "deflate") +
                               "\r\nContent-Length: " + std::to_string(encoded.size()) + "\r\n\r\n";
      const auto reply = exchange(gateway.bindAddress(), gateway.plainPort(), head, bodyOf(encoded), false);
      EXPECT_EQ(reply.status(), 200) << reply.text.substr(0, 300);
      const auto seen = gateway.requests();
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen[0].bodyLength, body.size());
      EXPECT_EQ(seen[0].bodyDigest, digestOf(body));
    }
    if (limit != 0) {
      const std::string encoded = compressed(body + " ", true);
      const std::string head =
          "POST /api/v1/Auth/LogPayload HTTP/1.1\r\nHost: gateway\r\nContent-Type: "
          "application/json\r\nContent-Encoding: gzip\r\nContent-Length: " +
          std::to_string(encoded.size()) + "\r\n\r\n";
      EXPECT_EQ(exchange(gateway.bindAddress(), gateway.plainPort(), head, bodyOf(encoded), true).status(), 413);
    }
  }
}

// Every request is admitted or refused once its head is read, before its body: one that no handler
// would read through the counted reader is refused unread and its connection closed, and a target
// with a line break reaches the handlers like any other. The server library had read such bodies
// itself, inflating them uncounted ("PRI" or a target with "%0A" and 1 MB of gzip took the gateway
// past a gigabyte, three at once to a 500), and left the connection open. A reply after which the
// connection closes says so once, without Keep-Alive, HTTP/1.0's too.
TEST(GatewayRequestLimit, ARequestNoHandlerReadsIsRefusedUnreadAndClosed) {
  constexpr std::size_t kLimit = 1u << 20;
  auto started = startOnLoopback(withTls({.plainPort = 0, .securePort = 0, .maximumRequestLength = kLimit}));
  ASSERT_TRUE(started) << started.error();
  Gateway& gateway = **started;
  const std::string inflatesPast = compressed(std::string(64 * kLimit, 'p'), true);
  const std::string gzipPast =
      "Content-Encoding: gzip\r\nContent-Length: " + std::to_string(inflatesPast.size()) + "\r\n\r\n";
  auto endless = [] { return pieces(64 * kLimit); };
  struct Case {
    const char* name;
    std::string requestLine;  // {base} stands for the port's base path
    std::string rest;         // the head's fields and its end
    std::function<BodySource()> body;
    long status;
    bool closed;
  };
  const Case cases[] = {
      {"PRI with gzip inflating past the limit", "PRI {base}/Auth/LogPayload HTTP/1.1", gzipPast,
       [&] { return bodyOf(inflatesPast); }, 405, true},
      {"PRI declaring a gigabyte", "PRI {base}/Auth/LogPayload HTTP/1.1", "Content-Length: 1073741824\r\n\r\n", endless,
       405, true},
      {"OPTIONS", "OPTIONS {base}/Auth/LogPayload HTTP/1.1", "\r\n", [] { return bodyOf(""); }, 405, true},
      {"PRI saying Connection: close", "PRI {base}/Auth/LogPayload HTTP/1.1", "Connection: close\r\n\r\n",
       [] { return bodyOf(""); }, 405, true},
      {"a GET with a body", "GET {base}/Applicant/GetApplicantId HTTP/1.1", "Content-Length: 5\r\n\r\n",
       [] { return bodyOf("abcde"); }, 400, true},
      {"an unknown method", "FOO {base}/Auth/LogPayload HTTP/1.1", "Content-Length: 5\r\n\r\n",
       [] { return bodyOf("abcde"); }, 405, true},
      {"a line break in the target, gzip inflating past the limit", "POST {base}/Auth/LogPayload%0A HTTP/1.1", gzipPast,
       [&] { return bodyOf(inflatesPast); }, 413, true},
      {"a carriage return in the target", "POST {base}/Auth/LogPayload%0D HTTP/1.1", "Content-Length: 2\r\n\r\n",
       [] { return bodyOf("{}"); }, 404, false},
      {"HTTP/1.0", "GET {base}/Applicant/GetApplicantId HTTP/1.0", "\r\n", [] { return bodyOf(""); }, 401, true},
  };
  for (const auto& port : httpAndTlsPorts(gateway)) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(port.name) + ", " + c.name);
      gateway.clearRequests();
      std::string requestLine = c.requestLine;
      requestLine.replace(requestLine.find("{base}"), 6, port.base);
      auto reply = exchange(gateway.bindAddress(), port.port, requestLine + "\r\nHost: gateway\r\n" + c.rest, c.body(),
                            c.closed, port.authority);
      EXPECT_EQ(reply.status(), c.status) << reply.text.substr(0, 300);
      EXPECT_EQ(reply.closed, c.closed);
      const std::string replyHead = reply.text.substr(0, reply.text.find("\r\n\r\n"));
      std::size_t closeFields = 0;
      for (auto at = replyHead.find("Connection: close"); at != std::string::npos;
           at = replyHead.find("Connection: close", at + 1)) {
        ++closeFields;
      }
      EXPECT_EQ(closeFields, c.closed ? 1u : 0u) << replyHead;
      EXPECT_EQ(replyHead.find("Keep-Alive"), std::string::npos) << replyHead;
      if (c.status == 405) {
        EXPECT_NE(replyHead.find("Allow: GET, HEAD, POST, PUT, PATCH, DELETE"), std::string::npos);
      }
      // At once: nothing of a refused body is read, and the close does not wait for a time-out.
      EXPECT_LT(reply.replyAfter, kAtOnce);
      EXPECT_LT(reply.closeAfter, kAtOnce);
      const bool routed = c.status == 404 || c.status == 401;
      EXPECT_EQ(gateway.requests().size(), routed ? 1u : 0u);
    }
  }
  // The gateway goes on serving.
  EXPECT_EQ(send({"POST",
                  gateway.plainBaseUrl() + "/api/v1/Auth/GenerateOnboardingSessionToken",
                  {"Content-Type: application/json"},
                  "{}"})
                .status,
            200);
}

// A request's head is read once, a line at a time, within kMaximumHeadLength bytes,
// kMaximumHeadLines lines and kMaximumHeadLineLength a line; past one the gateway answers 431 at once
// and closes the connection.
// 40,000 short header lines took it 35 s of CPU before it answered. The same on the TLS port, which
// had kept every header line sent.
TEST_F(GatewayTest, AHeadPastItsBoundsIs431AtOnce) {
  auto started = startOnLoopback(withTls({}));
  ASSERT_TRUE(started) << started.error();
  gateway_ = std::move(*started);
  auto lines = [](std::size_t count, std::string_view line) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += line;
    return text;
  };
  const std::string longLine = "X-Long: " + std::string(4000, 'l') + "\r\n";
  const struct {
    const char* name;
    std::string fields;
    long status;
  } cases[] = {
      {"as many lines as the bound", lines(internal::kMaximumHeadLines - 1, "X-Line: 1\r\n"), 401},
      {"one line more", lines(internal::kMaximumHeadLines, "X-Line: 1\r\n"), 431},
      {"40,000 short lines", lines(40'000, "X-A: b\r\n"), 431},
      {"past the length in lines of 4 KB", lines(internal::kMaximumHeadLength / longLine.size() + 1, longLine), 431},
      // The library answered a line past its own bound with 400 and kept the connection.
      {"a line as long as the bound", "X-Long: " + std::string(internal::kMaximumHeadLineLength - 10, 'l') + "\r\n",
       401},
      {"a line of 9,000 bytes", "X-Long: " + std::string(9000, 'l') + "\r\n", 431},
  };
  const std::string auth = "Authorization: " + bearer() + "\r\n";
  for (const auto& port : httpAndTlsPorts(*gateway_)) {
    const std::string requestLine = "GET " + port.base + "/Applicant/GetApplicantId HTTP/1.1\r\n";
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(port.name) + ", " + c.name);
      const bool refused = c.status == 431;
      auto reply = exchange(gateway_->bindAddress(), port.port, requestLine + c.fields + "\r\n", bodyOf(""), refused,
                            port.authority);
      EXPECT_EQ(reply.status(), c.status) << reply.text.substr(0, 300);
      EXPECT_EQ(reply.closed, refused);
      EXPECT_LT(reply.replyAfter, kAtOnce);
      EXPECT_LT(reply.closeAfter, kAtOnce);
    }
    // The port goes on serving.
    SCOPED_TRACE(port.name);
    EXPECT_EQ(
        exchange(gateway_->bindAddress(), port.port, requestLine + auth + "\r\n", bodyOf(""), false, port.authority)
            .status(),
        200);
  }
  EXPECT_EQ(send({"GET", plain("/Applicant/GetApplicantId"), {"Authorization: " + bearer()}}).status, 200);
}

// ---- what the gateway holds at once, and for how long ----

// One plain connection that a test writes to piece by piece, holding it open between pieces.
class OpenConnection : public talvex::testing::LoopbackConnection {
 public:
  using LoopbackConnection::LoopbackConnection;

  // What comes back until the reply is whole or the connection closes, within kPatience.
  RawReply reply() {
    readUntil(wholeReply, kPatience);
    return {.text = std::exchange(received, {}), .closed = closed};
  }
};

// Clients that hold connections open beside a new one.
constexpr std::size_t kSlowClients = 64;

// A new onboarding session asked for on the plain port, and how long its answer took.
std::pair<HttpReply, std::chrono::steady_clock::duration> timedSessionRequest(const Gateway& gateway) {
  const auto before = std::chrono::steady_clock::now();
  HttpReply reply = send({"POST",
                          gateway.plainBaseUrl() + "/api/v1/Auth/GenerateOnboardingSessionToken",
                          {"Content-Type: application/json"},
                          "{}"});
  return {std::move(reply), std::chrono::steady_clock::now() - before};
}

// A body is framed by its Content-Length or its chunks, whatever the method, and by nothing else: no
// framing is an empty body, answered at once; both, or a framing that leaves its end unknown (a
// Transfer-Encoding that does not end in chunked, any in HTTP/1.0), is 400 and the connection
// closed; transfer codings before chunked are 501 and closed (the gzip bytes of "gzip, chunked" had
// been kept as the body); a Content-Encoding the gateway does not decode, or two of them, is 415.
// Chunks in HTTP/1.0 had been served, and two Content-Encoding fields decoded as the first. A DELETE's
// chunked body had been left unread and then served as the next request (a whole POST for a token
// was answered with one), a POST without a length had waited 5 s for a 408, and a zstd body had been
// taken as it came.
TEST(GatewayFraming, ABodyIsFramedByItsLengthOrChunksAlone) {
  auto started = startOnLoopback({.plainPort = 0, .securePort = 0});
  ASSERT_TRUE(started) << started.error();
  Gateway& gateway = **started;
  const std::string tokenRequest =
      "POST /api/v1/Auth/GenerateOnboardingSessionToken HTTP/1.1\r\nHost: gateway\r\nContent-Type: "
      "application/json\r\nContent-Length: 2\r\n\r\n{}";
  auto hex = [](std::size_t n) {
    char text[32];
    std::snprintf(text, sizeof text, "%zx", n);
    return std::string(text);
  };
  {
    SCOPED_TRACE("a DELETE whose chunked body is a whole request");
    OpenConnection connection(gateway.bindAddress(), gateway.plainPort());
    ASSERT_TRUE(
        connection.write("DELETE /api/v1/Applicant/GetApplicantId HTTP/1.1\r\nHost: gateway\r\n"
                         "Transfer-Encoding: chunked\r\n\r\n" +
                         hex(tokenRequest.size()) + "\r\n" + tokenRequest + "\r\n0\r\n\r\n"));
    const RawReply reply = connection.reply();
    EXPECT_NE(reply.status(), 200) << reply.text.substr(0, 300);
    // A request on the same connection after it is the next one answered: no token came between.
    ASSERT_TRUE(connection.write("GET /api/v1/Nowhere HTTP/1.1\r\nHost: gateway\r\n\r\n"));
    const RawReply next = connection.reply();
    EXPECT_EQ(next.status(), 404) << next.text.substr(0, 300);
    const auto seen = gateway.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "DELETE");
    EXPECT_EQ(seen[0].body, tokenRequest);
    EXPECT_TRUE(gateway.issuedTokens().empty());
  }
  {
    SCOPED_TRACE("a POST with neither a length nor chunks");
    OpenConnection connection(gateway.bindAddress(), gateway.plainPort());
    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(connection.write("POST /api/v1/Auth/GenerateOnboardingSessionToken HTTP/1.1\r\nHost: gateway\r\n\r\n"));
    const RawReply reply = connection.reply();
    EXPECT_EQ(reply.status(), 200) << reply.text.substr(0, 300);
    EXPECT_LT(std::chrono::steady_clock::now() - before, internal::kBodyWindow) << "answered at once, not timed out";
    EXPECT_FALSE(reply.closed);
  }
  const struct {
    const char* name;
    std::string fields;
    long status;
    const char* version = "1.1";
  } refused[] = {
      {"both a length and chunks", "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n", 400},
      {"chunks and a length", "Transfer-Encoding: chunked\r\nContent-Length: 5\r\n", 400},
      {"a length that is no number", "Content-Length: 5x\r\n", 400},
      {"a length with a sign", "Content-Length: +5\r\n", 400},
      {"two lengths that differ", "Content-Length: 5\r\nContent-Length: 6\r\n", 400},
      {"a transfer coding without chunks", "Transfer-Encoding: gzip\r\n", 400},
      {"a transfer coding before chunks", "Transfer-Encoding: gzip, chunked\r\n", 501},
      {"a transfer coding after chunks", "Transfer-Encoding: chunked, gzip\r\n", 400},
      {"chunks in HTTP/1.0", "Transfer-Encoding: chunked\r\n", 400, "1.0"},
      {"chunks named twice", "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n", 400},
      {"an encoding the gateway does not decode", "Content-Length: 5\r\nContent-Encoding: zstd\r\n", 415},
      {"a list of encodings", "Content-Length: 5\r\nContent-Encoding: gzip, br\r\n", 415},
      {"two encodings in two fields", "Content-Length: 5\r\nContent-Encoding: gzip\r\nContent-Encoding: br\r\n", 415},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    gateway.clearRequests();
    const auto reply = exchange(
        gateway.bindAddress(), gateway.plainPort(),
        std::string("POST /api/v1/Auth/LogPayload HTTP/") + c.version + "\r\nHost: gateway\r\n" + c.fields + "\r\n",
        bodyOf("abcde"), true);
    EXPECT_EQ(reply.status(), c.status) << reply.text.substr(0, 300);
    EXPECT_TRUE(reply.closed);
    EXPECT_TRUE(gateway.requests().empty());
  }
}

// A head as the server's parser reads it, before admitHead() is put to it.
boost::beast::http::request_header<> parsedHead(std::string_view text) {
  namespace http = boost::beast::http;
  http::request_parser<http::empty_body> parser;
  boost::system::error_code error;
  parser.put(boost::asio::buffer(text.data(), text.size()), error);
  EXPECT_FALSE(error) << error.message();
  EXPECT_TRUE(parser.is_header_done());
  return parser.get().base();
}

// Fields that may come more than once are one list, as if joined by commas, and their empty
// elements are none: two Content-Encoding fields are a list of two, a Transfer-Encoding must end in
// chunked, and "close" ends the connection whatever the version and whatever else Connection says
// (an HTTP/1.0 request with "keep-alive, close" had been kept).
TEST(GatewayFraming, FieldsThatMayRepeatAreTakenAsOneList) {
  using internal::ContentCoding;
  const struct {
    const char* name;
    std::string head;
    int refusal;
    ContentCoding coding = ContentCoding::identity;
    bool keepAlive = false;
  } cases[] = {
      {"one coding", "HTTP/1.1\r\nContent-Length: 5\r\nContent-Encoding: GZIP\r\n", 0, ContentCoding::zlib, true},
      {"an empty field beside a coding",
       "HTTP/1.1\r\nContent-Length: 5\r\nContent-Encoding:\r\nContent-Encoding: br\r\n", 0, ContentCoding::brotli,
       true},
      {"empty elements around a coding", "HTTP/1.1\r\nContent-Length: 5\r\nContent-Encoding: , gzip ,\r\n", 0,
       ContentCoding::zlib, true},
      {"only empty elements", "HTTP/1.1\r\nContent-Length: 5\r\nContent-Encoding: ,\r\n", 0, ContentCoding::identity,
       true},
      {"two codings in two fields",
       "HTTP/1.1\r\nContent-Length: 5\r\nContent-Encoding: gzip\r\nContent-Encoding: br\r\n", 415},
      {"a coding and identity in two fields",
       "HTTP/1.1\r\nContent-Length: 5\r\nContent-Encoding: identity\r\nContent-Encoding: gzip\r\n", 415},
      {"chunks after an empty element", "HTTP/1.1\r\nTransfer-Encoding: , chunked\r\n", 0, ContentCoding::identity,
       true},
      {"chunks across two fields", "HTTP/1.1\r\nTransfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n", 501},
      {"an empty Transfer-Encoding", "HTTP/1.1\r\nTransfer-Encoding:\r\n", 400},
      {"chunks in HTTP/1.0", "HTTP/1.0\r\nTransfer-Encoding: chunked\r\nConnection: keep-alive\r\n", 400},
      {"chunks after a coding in HTTP/1.0", "HTTP/1.0\r\nTransfer-Encoding: gzip, chunked\r\n", 400},
      {"HTTP/1.0", "HTTP/1.0\r\nContent-Length: 5\r\n", 0},
      {"HTTP/1.0 asking to keep", "HTTP/1.0\r\nContent-Length: 5\r\nConnection: Keep-Alive\r\n", 0,
       ContentCoding::identity, true},
      {"HTTP/1.0 asking to keep and to close", "HTTP/1.0\r\nContent-Length: 5\r\nConnection: keep-alive, close\r\n", 0},
      {"HTTP/1.0 asking to keep and to close in two fields",
       "HTTP/1.0\r\nContent-Length: 5\r\nConnection: keep-alive\r\nConnection: close\r\n", 0},
      {"HTTP/1.1 asking to close among other options",
       "HTTP/1.1\r\nContent-Length: 5\r\nConnection: keep-alive\r\nConnection: Upgrade, CLOSE\r\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const internal::Admission admission = internal::admitHead(parsedHead("POST /x " + c.head + "\r\n"), 128u << 20);
    EXPECT_EQ(admission.refusal, c.refusal);
    EXPECT_EQ(admission.keepAlive, c.keepAlive);
    if (c.refusal == 0) {
      EXPECT_EQ(admission.coding, c.coding);
    }
  }
}

// The connections open at once are bounded: past the bound the one idle the longest is closed, so
// that a new client always gets in. 18,000 idle connections had kept a request waiting 11 s.
TEST(GatewayConnections, PastTheBoundTheLongestIdleConnectionMakesRoom) {
  constexpr std::size_t kBound = 8;
  auto started = startOnLoopback({.plainPort = 0, .securePort = 0, .maximumConnections = kBound});
  ASSERT_TRUE(started) << started.error();
  Gateway& gateway = **started;
  std::vector<std::unique_ptr<OpenConnection>> idle;
  for (std::size_t i = 0; i < kBound; ++i) {
    idle.push_back(std::make_unique<OpenConnection>(gateway.bindAddress(), gateway.plainPort()));
    ASSERT_TRUE(idle.back()->write("GET /api/v1/Nowhere HTTP/1.1\r\nHost: gateway\r\n\r\n"));
    EXPECT_EQ(idle.back()->reply().status(), 404);
  }
  // The last one is used again: the first is idle the longest.
  ASSERT_TRUE(idle.back()->write("GET /api/v1/Nowhere HTTP/1.1\r\nHost: gateway\r\n\r\n"));
  EXPECT_EQ(idle.back()->reply().status(), 404);
  const auto [reply, took] = timedSessionRequest(gateway);
  EXPECT_EQ(reply.status, 200);
  EXPECT_TRUE(idle.front()->reply().closed) << "the connection idle the longest was closed";
  ASSERT_TRUE(idle.back()->write("GET /api/v1/Nowhere HTTP/1.1\r\nHost: gateway\r\n\r\n"));
  EXPECT_EQ(idle.back()->reply().status(), 404) << "the one in use stays";
}

// The request bytes held at once are bounded across every connection and port. A request holds what
// it has been sent, no more: heads that declare the longest body and send none of it hold nothing;
// a reply holds its body until it is written. A large body that does not fit waits, if it is the
// oldest request under way, for what the replies give back; any other large body is answered 503
// with Retry-After and its connection closed, declared or chunked, while small requests are still
// served from their share. Each step waits for the state the gateway says, never for time: which of
// two connections reached the gateway first had decided the outcome on some machines.
TEST(GatewayHeldBytes, ALargeBodyPastWhatIsLeftWaitsIfOldestElse503WhileSmallRequestsAreServed) {
  constexpr std::size_t kMiB = 1u << 20;
  constexpr std::size_t kLimit = 4 * kMiB;
  constexpr std::size_t kHolders = 8;
  // Of 40 MiB, large requests may hold 32 together; the rest is the small requests' share. The
  // oldest waits for bytes as long as the test needs.
  auto started = startOnLoopback({.plainPort = 0,
                                  .securePort = 0,
                                  .maximumRequestLength = kLimit,
                                  .maximumHeldRequestBytes = 40 * kMiB,
                                  .heldBytesWait = std::chrono::minutes(10)});
  ASSERT_TRUE(started) << started.error();
  Gateway& gateway = **started;
  // Replies sealed for the encrypted port (each its own: some 3.8 MiB, the Base64 of 2.8 MiB) that
  // wait a minute before they are written: eight of them hold some 30 MiB.
  const json held = {{"requireToken", false},
                     {"routes", {{"/Held", {{"delayMs", 60000}, {"body", std::string(2900 * 1024, 'h')}}}}}};
  auto scenario = Scenario::fromJsonText(held.dump());
  ASSERT_TRUE(scenario);
  gateway.setScenario(std::move(*scenario));
  // A route that is not there: its reply reads nothing of the body, which holds only its own bytes.
  auto post = [&](std::size_t length, std::string_view more = "") {
    return "POST /api/v1/Nowhere HTTP/1.1\r\nHost: gateway\r\nContent-Length: " + std::to_string(length) + "\r\n" +
           std::string(more) + "\r\n";
  };
  auto exchangeOn = [&](const std::string& head, const BodySource& body, bool untilClosed = false) {
    return exchange(gateway.bindAddress(), gateway.plainPort(), head, body, untilClosed);
  };
  auto countsAre = [&](const std::function<bool(const GatewayCounts&)>& condition) {
    return gateway.waitFor(condition, kPatience);
  };

  // Heads that declare the longest body and send none of it hold their heads alone, which give them
  // no place in line. They ask first, so the gateway's "100 Continue" says that it took them.
  OpenConnection idle(gateway.bindAddress(), gateway.plainPort());
  ASSERT_TRUE(idle.write(post(kLimit, "Expect: 100-continue\r\n")));
  EXPECT_TRUE(idle.reply().text.starts_with("HTTP/1.1 100 "));
  EXPECT_LT(gateway.counts().bytesHeld, 4096u) << "its head alone";
  EXPECT_EQ(exchangeOn(post(kLimit), pieces(kLimit)).status(), 404);

  // Replies waiting to be written hold nearly all that large requests may.
  std::vector<std::unique_ptr<OpenConnection>> holders;
  for (std::size_t i = 0; i < kHolders; ++i) {
    holders.push_back(std::make_unique<OpenConnection>(gateway.bindAddress(), gateway.securePort()));
    ASSERT_TRUE(holders.back()->write("GET /SecureOnBoarding/api/v1/Held HTTP/1.1\r\nHost: gateway\r\n\r\n"));
  }
  ASSERT_TRUE(countsAre([](const GatewayCounts& c) { return c.replies == kHolders && c.repliesWaiting == 0; }))
      << "replies " << gateway.counts().replies << ", waiting " << gateway.counts().repliesWaiting << ", bytes held "
      << gateway.counts().bytesHeld;
  const std::size_t heldByReplies = gateway.counts().bytesHeld;
  EXPECT_GT(heldByReplies, 28 * kMiB);
  EXPECT_LT(heldByReplies, 32 * kMiB);

  // A large body is the oldest request under way: it waits for what the replies give back.
  auto oldest = std::async(std::launch::async, [&] { return exchangeOn(post(kLimit), pieces(kLimit)); });
  ASSERT_TRUE(countsAre([](const GatewayCounts& c) { return c.requestsWaiting == 1; }));

  // Any other large body is refused at once and its connection closed, declared or chunked; a
  // small request is served beside them.
  RawReply refused = exchangeOn(post(kLimit), pieces(kLimit), /*untilClosed=*/true);
  EXPECT_EQ(refused.status(), 503) << refused.text.substr(0, 300);
  EXPECT_TRUE(refused.closed);
  EXPECT_NE(refused.text.find("Retry-After: 1\r\n"), std::string::npos) << refused.text;
  EXPECT_EQ(refused.text.find("Keep-Alive"), std::string::npos) << refused.text;
  RawReply chunked = exchange(
      gateway.bindAddress(), gateway.plainPort(),
      "POST /api/v1/Nowhere HTTP/1.1\r\nHost: gateway\r\nTransfer-Encoding: chunked\r\n\r\n",
      [piece = "4000\r\n" + std::string(0x4000, 'c') + "\r\n", left = 192]() mutable {
        return left-- > 0 ? std::string_view(piece) : std::string_view();
      },
      true);
  EXPECT_EQ(chunked.status(), 503) << chunked.text.substr(0, 300);
  EXPECT_TRUE(chunked.closed);
  const std::string small = "GET /api/v1/Applicant/GetApplicantId HTTP/1.1\r\nHost: gateway\r\n\r\n";
  EXPECT_EQ(exchangeOn(small, bodyOf("")).status(), 200) << "a small request is served beside them";
  EXPECT_EQ(gateway.counts().requestsWaiting, 1u) << "the oldest still waits";

  // The holders go: their replies are dropped, their bytes given back, and the oldest is served.
  holders.clear();
  EXPECT_EQ(oldest.get().status(), 404);
  ASSERT_TRUE(countsAre([](const GatewayCounts& c) { return c.replies == 0 && c.bytesHeld == 0; }));
  const auto seen = gateway.requests();
  EXPECT_EQ(std::ranges::count_if(seen, [](const RecordedRequest& r) { return r.route == "/Held" && r.status == 0; }),
            static_cast<long>(kHolders))
      << "a reply nobody got is recorded as none";
  EXPECT_EQ(exchangeOn(post(kLimit), pieces(kLimit)).status(), 404);
}

// The bytes held at once serve a request at the request limit of every kind: by default every body
// up to the limit is served and one byte more is 413, as JSON on the plain port and as an envelope on
// the encrypted one; bytes held at once under which the longest request could never be served are
// refused at start, saying why. With 16 MiB held and bodies of up to 8 MiB, any JSON body past some
// 1.75 MiB had been 503 on every try.
TEST(GatewayLimits, EveryBodyUpToTheLimitIsServedAndOneByteMoreIs413) {
  constexpr std::size_t kLimit = 4u << 20;
  auto refused = Gateway({.bindAddress = "127.0.0.1",
                          .plainPort = 0,
                          .securePort = 0,
                          .maximumRequestLength = 2 * kLimit,
                          .maximumHeldRequestBytes = 4 * kLimit})
                     .start();
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("cannot serve one request at the request limit"), std::string::npos)
      << refused.error();

  for (const bool recording : {false, true}) {
    SCOPED_TRACE(recording ? "recording" : "not recording");
    GatewayOptions options{.plainPort = 0, .securePort = 0, .maximumRequestLength = kLimit};
    const auto file = talvex::testing::appHome() / "limit-record.jsonl";
    std::filesystem::remove(file);
    if (recording) options.recordFile = file;
    auto started = startOnLoopback(options);
    ASSERT_TRUE(started) << started.error();
    Gateway& gateway = **started;
    auto envelope = internal::Envelope::fromKeyText(talvex::testing::kTestCipherKey);
    ASSERT_TRUE(envelope);
    // A JSON text of exactly `length` bytes: a member as long as it takes, blanks for the rest.
    auto jsonOfLength = [](std::size_t length) {
      std::string text = R"({"text":")" + std::string(length - 12, 'x') + R"("})";
      return text.append(length - text.size(), ' ');
    };
    auto envelopeOfLength = [&](std::size_t length) {
      std::string text = json{{"data", *envelope->seal(std::string(length / 4 * 3 - 100, 'x'))}}.dump();
      return text.append(length - text.size(), ' ');
    };
    const struct {
      int port;
      const char* path;
      std::function<std::string(std::size_t)> body;
    } ports[] = {{gateway.plainPort(), "/api/v1/Auth/LogPayload", jsonOfLength},
                 {gateway.securePort(), "/SecureOnBoarding/api/v1/Auth/LogPayload", envelopeOfLength}};
    for (const auto& port : ports) {
      SCOPED_TRACE(port.path);
      for (const auto& [length, status] : {std::pair{kLimit, 200L}, std::pair{kLimit + 1, 413L}}) {
        const std::string body = port.body(length);
        ASSERT_EQ(body.size(), length);
        const std::string head = std::string("POST ") + port.path +
                                 " HTTP/1.1\r\nHost: gateway\r\nContent-Type: application/json\r\nContent-Length: " +
                                 std::to_string(length) + "\r\n\r\n";
        // The request before may still hold its bytes while its record line is written: this one,
        // then the oldest under way, waits for them and is served, with no 503 to come back from.
        const RawReply reply = exchange(gateway.bindAddress(), port.port, head, bodyOf(body), status == 413);
        EXPECT_EQ(reply.status(), status) << reply.text.substr(0, 300);
      }
    }
  }
}

// `count` empty objects, members of one object.
json objectOfEmptyObjects(std::size_t count) {
  json members = json::object();
  for (std::size_t i = 0; i < count; ++i) members["m" + std::to_string(i)] = json::object();
  return members;
}

// `count` empty arrays, in arrays of at most 1,000 (the longest list a request may hold).
json arraysOfEmptyArrays(std::size_t count) {
  json outer = json::array();
  for (std::size_t left = count; left > 0;) {
    const std::size_t now = std::min<std::size_t>(left, 1000);
    outer.push_back(json(now, json::array()));
    left -= now;
  }
  return outer;
}

// A session keeps at most kMaximumSessionBytes of what its state takes in memory, whatever the shape
// of its values: a call that would leave it taking more is refused with 413 and the session stays
// as it was. Eight sessions storing a terms answer with a 100 MB member had kept 1.1 GB; counted at
// 16 bytes a value, 1,000 sessions each holding thousands of empty objects (some 160 bytes a
// member) had left the gateway past 500 MB.
TEST_F(GatewayTest, ASessionKeepsWithinWhatItsStateTakesWhateverItsShape) {
  const std::string auth = "Authorization: " + bearer();
  const std::string huge(internal::kMaximumSessionBytes, '7');
  const struct {
    const char* name;
    const char* route;
    json body;
  } tooMuch[] = {
      {"a long terms answer",
       "/onboarding/TermsAndConditionInfo/InsertTermsAndConditionInfo",
       {{"isAccept", true}, {"currentTermsAndConditionId", 1}, {"x", huge}}},
      {"a long e-signature",
       "/onboarding/ElectronicSignatureInfo/InsertElectronicSignatureInfo",
       {{"status", 1}, {"x", huge}}},
      {"a long phone number", "/onboarding/PhoneInfo", {{"phoneNumber", "0" + huge}}},
      // Some 10 KB and 32 KB at 16 bytes a value; some 80 KB and 82 KB in memory.
      {"a name of 500 empty objects", "/onboarding/Passport/Approve", {{"fullNameAr", objectOfEmptyObjects(500)}}},
      {"a name of 1,700 empty arrays", "/onboarding/Passport/Approve", {{"fullNameAr", arraysOfEmptyArrays(1700)}}},
  };
  ASSERT_EQ(addPhone(auth, "01098765432"), 200);
  EXPECT_EQ(
      send({"POST", plain("/onboarding/Passport/Approve"), fields(auth), R"({"fullNameAr":"سمير عادل حسن"})"}).status,
      200);
  for (const auto& c : tooMuch) {
    SCOPED_TRACE(c.name);
    const HttpReply reply = send({"POST", plain(c.route), fields(auth), c.body.dump()});
    EXPECT_EQ(reply.status, 413);
    EXPECT_EQ(parse(reply.body).value("message", ""), "The session cannot keep that much");
  }
  // Within the bound (some 48 KB), empty objects are kept like any other value.
  EXPECT_EQ(send({"POST", plain("/onboarding/Passport/Approve"), fields(auth),
                  json{{"fullNameAr", objectOfEmptyObjects(300)}}.dump()})
                .status,
            200);
  // The number added before is still the one waiting for its code.
  EXPECT_EQ(verifyAddedPhone(auth), std::vector<std::string>{"01098765432"});
}

// Tokens are kept a pool for each route that hands them out, kMaximumTokens each, the oldest of the
// kind dropped first; a dropped token is refused like an unknown one and its session goes with it.
// With one pool for every kind, 1,000 authentication tokens had pushed out an onboarding token.
TEST_F(GatewayTest, EachKindOfTokenHasItsOwnPoolAndADroppedTokenTakesItsSession) {
  const std::string onboarding = "Authorization: " + bearer();
  ASSERT_EQ(addPhone(onboarding, "01098765432"), 200);
  CurlHandle curl(curl_easy_init());
  auto authenticationToken = [&] {
    const HttpReply reply = send(curl.get(), {"POST", plain("/Auth/GenerateAuthRequestSessionToken"), {}, "{}"});
    EXPECT_EQ(reply.status, 200);
    return parse(reply.body).value("token", "");
  };
  const std::string first = authenticationToken();
  const std::string dropped = "Authorization: Bearer " + first;
  ASSERT_EQ(addPhone(dropped, "01011112222"), 200);
  std::string last;
  for (std::size_t i = 0; i < internal::kMaximumTokens; ++i) last = authenticationToken();

  // Every kind's tokens, oldest first: the onboarding token, then the last 1,000 authentication ones.
  const std::vector<std::string> issued = gateway_->issuedTokens();
  ASSERT_EQ(issued.size(), internal::kMaximumTokens + 1);
  EXPECT_EQ("Authorization: Bearer " + issued.front(), onboarding);
  EXPECT_EQ(issued.back(), last);
  EXPECT_EQ(std::ranges::find(issued, first), issued.end());

  EXPECT_EQ(verifyAddedPhone(onboarding), std::vector<std::string>{"01098765432"});
  EXPECT_EQ(verifyAddedPhone(dropped), std::vector<std::string>{"401 Missing or unknown session token"});
  // With the check off, the dropped token has no session left: it shares the calls' without a token.
  useScenario(R"({"requireToken": false})");
  EXPECT_EQ(verifyAddedPhone(dropped), std::vector<std::string>{"400 Add a phone number first"});
}

// State is kept only under the tokens the gateway handed out. The update token route takes any
// "Authorization": 1,000 calls with made-up values had each made a session and pushed out a live
// token's session while the token was still accepted (its send-code call answered 400 "Add a phone
// number first"). Every call there gets a token of its own.
TEST_F(GatewayTest, MadeUpTokensMakeNoSessionAndPushNoneOut) {
  const std::string onboarding = "Authorization: " + bearer();
  ASSERT_EQ(addPhone(onboarding, "01098765432"), 200);
  CurlHandle curl(curl_easy_init());
  std::set<std::string> handedOut;
  const std::size_t calls = internal::kMaximumTokens + 10;
  for (std::size_t i = 0; i < calls; ++i) {
    const HttpReply reply = send(curl.get(), {"POST",
                                              plain("/Auth/GenerateUpdateRequestSessionToken"),
                                              {"Authorization: Bearer made-up-" + std::to_string(i)},
                                              "{}"});
    ASSERT_EQ(reply.status, 200);
    handedOut.insert(parse(reply.body).value("token", ""));
  }
  EXPECT_EQ(handedOut.size(), calls);
  EXPECT_EQ(verifyAddedPhone(onboarding), std::vector<std::string>{"01098765432"});

  // Where the check is off, a made-up value shares the state of the calls without a token.
  useScenario(R"({"requireToken": false})");
  ASSERT_EQ(addPhone("Authorization: Bearer made-up-1", "01055556666"), 200);
  EXPECT_EQ(verifyAddedPhone(""), std::vector<std::string>{"01055556666"});
  const json kept = parse(send({"GET", plain("/onboarding/PhoneInfo/GetVerifiedPhones"), {onboarding}}).body);
  EXPECT_EQ(kept, json::parse(R"([{"phoneNumber":"01098765432","isDefault":true}])"))
      << "the onboarding session is its own";
}

// `text` a byte at a time, one every `interval`, as a slow client sends it.
BodySource trickled(std::string text, std::chrono::milliseconds interval) {
  return [text = std::move(text), at = std::size_t{0}, interval]() mutable -> std::string_view {
    if (at == text.size()) return {};
    if (at > 0) std::this_thread::sleep_for(interval);
    return std::string_view(text).substr(at++, 1);
  };
}

// A JSON body of 4 MiB as gzip, a few kilobytes.
const std::string& trickledGzip() {
  static const std::string text = compressed("{\"a\":\"" + std::string(4u << 20, 'b') + "\"}", true);
  return text;
}

// A slow client frees its worker: a head must arrive whole within kHeadTime and a body at
// kMinimumBodyRate over each kBodyWindow the server waits for it, else the gateway answers 408 and
// closes the connection. A head at a byte every 4.9 s had held a worker for hours, a stalled partial head
// cost three read time-outs, and a 10-byte body sent over 20 s was served. The cases run side by
// side, on the http and https ports.
TEST(GatewaySlowClients, AHeadOrBodyThatComesTooSlowlyIs408AndClosed) {
  auto started = startOnLoopback(withTls({.plainPort = 0, .securePort = 0}));
  ASSERT_TRUE(started) << started.error();
  Gateway& gateway = **started;
  using std::chrono::milliseconds;
  const struct {
    const char* name;
    std::string head;  // sent at once
    std::function<BodySource()> rest;
  } cases[] = {
      {"a head a byte every 300 ms", "",
       [] {
         return trickled("GET /x HTTP/1.1\r\nHost: gateway\r\nX-Slow: " + std::string(100, 's') + "\r\n\r\n",
                         milliseconds(300));
       }},
      {"a head that stops", "GET /x HTTP/1.1\r\nHost: gate", [] { return bodyOf(""); }},
      {"a 10-byte body over 20 s",
       "POST /x HTTP/1.1\r\nHost: gateway\r\nContent-Type: application/json\r\nContent-Length: 10\r\n\r\n",
       [] { return trickled("{\"a\":\"bc\"}", milliseconds(2000)); }},
      {"a body that stops",
       "POST /x HTTP/1.1\r\nHost: gateway\r\nContent-Type: application/json\r\nContent-Length: 10\r\n\r\n{\"a\"",
       [] { return bodyOf(""); }},
      // Each byte decodes to something: the time the server spends decoding is not the client's,
      // but the time it waits for the next byte is.
      {"a gzip body a byte every 300 ms",
       "POST /x HTTP/1.1\r\nHost: gateway\r\nContent-Type: application/json\r\nContent-Encoding: gzip\r\n"
       "Content-Length: " +
           std::to_string(trickledGzip().size()) + "\r\n\r\n",
       [] { return trickled(trickledGzip(), milliseconds(300)); }},
  };
  struct Outcome {
    std::string name;
    RawReply reply;
    std::chrono::steady_clock::duration took{};
  };
  const std::vector<PortUnderTest> ports = httpAndTlsPorts(gateway);
  std::vector<Outcome> outcomes;
  for (const auto& port : ports) {
    for (const auto& c : cases) outcomes.push_back({std::string(port.name) + ", " + c.name});
  }
  std::vector<std::thread> clients;
  std::size_t next = 0;
  for (const auto& port : ports) {
    for (const auto& c : cases) {
      clients.emplace_back([&, &outcome = outcomes[next++], source = c.rest()] {
        const auto before = std::chrono::steady_clock::now();
        outcome.reply = exchange(gateway.bindAddress(), port.port, c.head, source, true, port.authority);
        outcome.took = std::chrono::steady_clock::now() - before;
      });
    }
  }
  for (auto& client : clients) client.join();
  for (const auto& outcome : outcomes) {
    SCOPED_TRACE(outcome.name);
    EXPECT_EQ(outcome.reply.status(), 408) << outcome.reply.text.substr(0, 300);
    EXPECT_TRUE(outcome.reply.closed);
    // The time (5 s), the close's moment of reading what still comes (2 s) and as long again for a
    // loaded machine; the stalled head had taken 15 s.
    EXPECT_LT(outcome.took, 2 * internal::kHeadTime + std::chrono::seconds(2));
  }
  EXPECT_TRUE(gateway.requests().empty());
}

// Heads coming a byte a second hold nothing a request needs: a request on a new connection beside
// them is answered before any of them is answered 408. Sixteen such heads had stopped the port for
// their whole time, and 320 for 97 s.
TEST(GatewaySlowClients, SlowHeadsHoldNoNewRequest) {
  auto started = startOnLoopback({.plainPort = 0, .securePort = 0});
  ASSERT_TRUE(started) << started.error();
  Gateway& gateway = **started;
  std::vector<std::thread> slow;
  std::atomic<int> closed{0};
  std::mutex mutex;
  std::optional<std::chrono::steady_clock::time_point> firstRefusal;
  for (std::size_t i = 0; i < kSlowClients; ++i) {
    slow.emplace_back([&] {
      auto reply = exchange(
          gateway.bindAddress(), gateway.plainPort(), "",
          trickled("GET /api/v1/Applicant/GetApplicantId HTTP/1.1\r\nX-Slow: " + std::string(60, 's') + "\r\n\r\n",
                   std::chrono::milliseconds(1000)),
          true);
      std::lock_guard lock(mutex);
      if (!firstRefusal) firstRefusal = std::chrono::steady_clock::now();
      if (reply.status() == 408 && reply.closed) ++closed;
    });
  }
  // Once the gateway has taken every slow connection.
  EXPECT_TRUE(gateway.waitFor([](const GatewayCounts& c) { return c.connectionsAccepted >= kSlowClients; }, kPatience));
  EXPECT_EQ(gateway.connectionCount(), kSlowClients);
  const auto [reply, took] = timedSessionRequest(gateway);
  const auto answered = std::chrono::steady_clock::now();
  EXPECT_EQ(reply.status, 200);
  for (auto& client : slow) client.join();
  ASSERT_TRUE(firstRefusal);
  EXPECT_LT(answered, *firstRefusal) << "answered after a slow head's time had passed";
  EXPECT_EQ(closed, static_cast<int>(kSlowClients));
}

// Connections that keep making requests do not hold a port. Sixteen clients asking every second had
// kept a seventeenth waiting until they stopped.
TEST(GatewaySlowClients, KeepAliveClientsLetANewConnectionIn) {
  auto started = startOnLoopback({.plainPort = 0, .securePort = 0});
  ASSERT_TRUE(started) << started.error();
  Gateway& gateway = **started;
  const std::string request = "GET /api/v1/Applicant/GetApplicantId HTTP/1.1\r\nHost: gateway\r\n\r\n";
  // The clients ask side by side: each writes its request, then each reads its reply, so that a
  // client's turn comes again well within the keep-alive time however loaded the machine.
  std::vector<std::unique_ptr<OpenConnection>> clients;
  std::atomic<int> answered{0}, asked{0};
  auto everyClientAsks = [&] {
    std::vector<bool> written;
    for (auto& client : clients) {
      ++asked;
      written.push_back(client->write(request));
    }
    for (std::size_t i = 0; i < clients.size(); ++i) {
      if (written[i] && clients[i]->reply().status() == 401) ++answered;
    }
  };
  for (std::size_t i = 0; i < kSlowClients; ++i) {
    clients.push_back(std::make_unique<OpenConnection>(gateway.bindAddress(), gateway.plainPort()));
  }
  everyClientAsks();
  ASSERT_EQ(answered.load(), static_cast<int>(kSlowClients));
  // The clients ask again every second until the test has its answer: a gateway that kept the new
  // connection waiting until they stop answers it only once they have given up.
  std::atomic<bool> done{false}, gaveUp{false};
  std::thread keepAsking([&] {
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (!done) {
      if (std::chrono::steady_clock::now() >= until) {
        gaveUp = true;
        return;
      }
      everyClientAsks();
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  });
  const auto [reply, took] = timedSessionRequest(gateway);
  const bool stillAsking = !gaveUp;
  done = true;
  keepAsking.join();
  EXPECT_EQ(reply.status, 200);
  EXPECT_TRUE(stillAsking) << "answered only once the clients stopped";
  RecordProperty("new_connection_beside_keep_alive_clients_ms",
                 static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
  EXPECT_EQ(answered.load(), asked.load()) << "every client goes on being answered";
}

// Over TLS the handshake counts in the first request's head time: a client that begins it late and
// then sends its head slowly is answered 408 once kHeadTime has passed since the connection came.
// A worker had been held for the handshake's time, the keep-alive time and the head's time.
TEST(GatewaySlowClients, OverTlsTheHandshakeCountsInTheFirstHeadsTime) {
  auto started = startOnLoopback(withTls({.plainPort = 0, .securePort = 0}));
  ASSERT_TRUE(started) << started.error();
  Gateway& gateway = **started;
  // Begun 3 s after the connection, the head takes 3.8 s more: whole within kHeadTime of its first
  // byte, not of the connection.
  const auto before = std::chrono::steady_clock::now();
  auto reply = exchange(gateway.bindAddress(), gateway.tlsPort(), "",
                        trickled("GET /x HTTP/1.1\r\n\r\n", std::chrono::milliseconds(200)), true,
                        testTlsFiles().authority, std::chrono::milliseconds(3000));
  const auto took = std::chrono::steady_clock::now() - before;
  EXPECT_EQ(reply.status(), 408) << reply.text.substr(0, 300);
  EXPECT_TRUE(reply.closed);
  // Its time (5 s) and as long again for a loaded machine, well short of the 15 s it had taken.
  EXPECT_LT(took, 2 * internal::kHeadTime);
  EXPECT_TRUE(gateway.requests().empty());
}

// ---- scenarios ----

TEST_F(GatewayTest, ScenarioSequenceGivesOneReplyPerCallAndRepeatsTheLast) {
  useScenario(R"({"routes": {"/Applicant/GetApplicantId": {"replies": [
      {"status": 500, "body": {"message": "down"}}, {"body": {"value": "a"}}, {"body": {"value": "b"}}]}}})");
  std::string auth = "Authorization: " + bearer();
  std::vector<std::pair<long, std::string>> got;
  for (int i = 0; i < 4; ++i) {
    auto reply = send({"GET", plain("/Applicant/GetApplicantId"), {auth}});
    got.emplace_back(reply.status, reply.body);
  }
  std::vector<std::pair<long, std::string>> expected = {
      {500, R"({"message":"down"})"}, {200, R"({"value":"a"})"}, {200, R"({"value":"b"})"}, {200, R"({"value":"b"})"}};
  EXPECT_EQ(got, expected);
  // The same script on the encrypted port goes out enveloped, and a new scenario starts over.
  useScenario(R"({"routes": {"/Applicant/*": {"replies": [{"body": {"value": "first"}}, {"status": 204}]}}})");
  auto first = send({"GET", secure("/Applicant/GetApplicantId"), {auth}});
  EXPECT_EQ(openReply(first), json({{"value", "first"}}));
  auto second = send({"GET", secure("/Applicant/GetApplicantId"), {auth}});
  EXPECT_EQ(second.status, 204);
  EXPECT_EQ(second.body, "");
}

TEST_F(GatewayTest, RawBodyIsSentAsItStandsOnBothPorts) {
  useScenario(R"({"requireToken": false, "routes": {
      "/onboarding/Request/GetCurrentStep": {"status": 200, "raw": "{not json", "contentType": "application/json"}}})");
  for (const std::string& url :
       {plain("/onboarding/Request/GetCurrentStep"), secure("/onboarding/Request/GetCurrentStep")}) {
    auto reply = send({"GET", url});
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "{not json");
    EXPECT_EQ(reply.contentType, "application/json");
  }
}

TEST_F(GatewayTest, DelayedReplyWaitsBeforeAnswering) {
  useScenario(
      R"({"requireToken": false, "routes": {"/Applicant/GetApplicantId": {"delayMs": 300, "body": {"value": "x"}}}})");
  auto before = std::chrono::steady_clock::now();
  auto reply = send({"GET", plain("/Applicant/GetApplicantId")});
  auto elapsed = std::chrono::steady_clock::now() - before;
  EXPECT_EQ(reply.status, 200);
  EXPECT_GE(elapsed, std::chrono::milliseconds(300));
}

TEST_F(GatewayTest, DroppedConnectionGetsNoReplyAndTheNextCallWorks) {
  useScenario(
      R"({"requireToken": false, "routes": {"/Applicant/GetApplicantId": {"replies": [{"drop": true}, {"body": {"value": "x"}}]}}})");
  CurlHandle curl(curl_easy_init());
  auto dropped = send(curl.get(), {"GET", plain("/Applicant/GetApplicantId")});
  EXPECT_EQ(dropped.code, CURLE_GOT_NOTHING) << curl_easy_strerror(dropped.code);
  auto next = send(curl.get(), {"GET", secure("/Applicant/GetApplicantId")});
  EXPECT_EQ(next.code, CURLE_OK);
  EXPECT_EQ(openReply(next), json({{"value", "x"}}));
  auto seen = gateway_->requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].status, 0);
}

TEST_F(GatewayTest, StopCutsADelayedReplyShort) {
  useScenario(R"({"requireToken": false, "routes": {"/Applicant/GetApplicantId": {"delayMs": 60000}}})");
  HttpReply reply;
  std::thread client([&] { reply = send({"GET", plain("/Applicant/GetApplicantId")}); });
  // The reply is made and waits out its delay.
  EXPECT_TRUE(gateway_->waitFor([](const GatewayCounts& c) { return c.replies == 1; }, kPatience));
  auto before = std::chrono::steady_clock::now();
  gateway_->stop();
  client.join();
  // Well short of the delay, which a stop that waited it out would take.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(30));
  EXPECT_EQ(reply.status, 0) << "the client got no reply";
  EXPECT_FALSE(gateway_->isRunning());
}

struct BadScenario {
  const char* text;
  const char* mentions;
};

TEST(GatewayScenario, RejectsMalformedDocumentsWithAReason) {
  const BadScenario cases[] = {
      {"[", "not JSON"},
      {"[]", "object"},
      {R"({"routes": []})", "routes"},
      {R"({"routes": {"nope": {}}})", "nope"},
      {R"({"routes": {"/a": {"status": "200"}}})", "status"},
      {R"({"routes": {"/a": {"status": 42}}})", "status"},
      {R"({"routes": {"/a": {"status": 4294967496}}})", "status"},
      {R"({"routes": {"/a": {"status": 18446744073709551615}}})", "status"},
      {R"({"routes": {"/a": {"replies": []}}})", "replies"},
      {R"({"routes": {"/a": {"body": {}, "raw": "x"}}})", "raw"},
      {R"({"routes": {"/a": {"delayMs": -1}}})", "delayMs"},
      {R"({"routes": {"/a": {"drop": 1}}})", "drop"},
      {R"({"routes": {"/a": {"replies": [{}, {"raw": 3}]}}})", "reply 2"},
      {R"({"requireToken": "yes"})", "requireToken"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Scenario::fromJsonText(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(GatewayScenario, RefusesDocumentsNestedTooDeeplyToServe) {
  const auto withBody = [](std::size_t depth) {
    return R"({"routes": {"/a": {"body": )" + std::string(depth, '[') + std::string(depth, ']') + "}}}";
  };
  std::string error;
  EXPECT_FALSE(Scenario::fromJsonText(withBody(200000), &error));
  EXPECT_NE(error.find("nests deeper"), std::string::npos) << error;
  auto scenario = Scenario::fromJsonText(withBody(200));
  ASSERT_TRUE(scenario);
  EXPECT_EQ(scenario->find("/a")->replies[0].jsonBody, std::string(200, '[') + std::string(200, ']'));
}

TEST(GatewayScenario, ExactKeyWinsOverTheLongestPrefix) {
  auto scenario = Scenario::fromJsonText(R"({"routes": {
      "/forget/*": {"status": 201}, "/forget/ForgetRequest/*": {"status": 202},
      "/forget/ForgetRequest/Initialize/3": {"status": 203}}})");
  ASSERT_TRUE(scenario);
  EXPECT_EQ(scenario->find("/forget/ForgetRequest/Initialize/3")->replies[0].status, 203);
  EXPECT_EQ(scenario->find("/forget/ForgetRequest/Initialize/4")->replies[0].status, 202);
  EXPECT_EQ(scenario->find("/forget/Other")->replies[0].status, 201);
  EXPECT_EQ(scenario->find("/update/x"), nullptr);
}

TEST(GatewayScenario, FileIsRead) {
  auto file = talvex::testing::appHome() / "scenario.json";
  std::ofstream(file) << R"({"routes": {"/a": {"replies": [{"delayMs": 5}, {"drop": true}]}}})";
  auto scenario = Scenario::fromFile(file);
  ASSERT_TRUE(scenario);
  const auto& replies = scenario->find("/a")->replies;
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[0].delay, std::chrono::milliseconds(5));
  EXPECT_TRUE(replies[1].drop);
  EXPECT_FALSE(Scenario::fromFile(talvex::testing::appHome() / "missing.json"));
}

// A scenario file is read up to its maximum whatever size it reports (a link to the kernel's page
// map reports 0 and never ends), and a FIFO is not waited on: each is refused with a message.
TEST(GatewayScenario, AFileIsReadUpToItsMaximum) {
  const auto home = talvex::testing::appHome();
  const auto endless = home / "endless-scenario.json";
  const auto fifo = home / "fifo-scenario.json";
  std::filesystem::remove(endless);
  std::filesystem::remove(fifo);
  std::filesystem::create_symlink("/proc/self/pagemap", endless);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::filesystem::path file;
    std::string says;
  } cases[] = {
      {endless,
       endless.string() + " is longer than " + std::to_string(talvex::gateway::kMaxScenarioFileSize) + " bytes"},
      {fifo, "cannot read " + fifo.string()},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Scenario::fromFile(c.file, &error)) << c.file;
    EXPECT_EQ(error, c.says);
  }
}

// ---- recording, connections, several gateways ----

TEST(GatewayRecording, WritesOneJsonLinePerRequest) {
  auto file = talvex::testing::appHome() / "requests.jsonl";
  std::filesystem::remove(file);
  auto started = startOnLoopback({.plainPort = 0, .securePort = 0, .recordFile = file});
  ASSERT_TRUE(started) << started.error();
  auto& gateway = **started;
  auto envelope = internal::Envelope::fromKeyText(talvex::testing::kTestCipherKey);
  std::string sealed = json{{"data", *envelope->seal(R"({"tenantId":"t"})")}}.dump();
  send({"POST",
        gateway.secureBaseUrl() + "/SecureOnBoarding/api/v1/Auth/GenerateForgetSessionTokenForOrganization",
        {"Content-Type: application/json", "Authorization;"},
        sealed});
  send({"GET", gateway.plainBaseUrl() + "/api/v1/Applicant/GetApplicantId?a=b", {"Authorization;"}});
  // "AQID" holds the bytes 1, 2, 3. Refused for its token, its body is not read as JSON; taken, it is.
  const HttpRequest upload{"POST",
                           gateway.plainBaseUrl() + "/api/v1/onboarding/NationalId/UploadFrontImage",
                           {"Content-Type: application/json"},
                           R"({"image":"AQID"})"};
  send(upload);
  gateway.setScenario(*Scenario::fromJsonText(R"({"requireToken": false})"));
  send(upload);
  gateway.stop();

  std::ifstream in(file);
  std::vector<json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(parse(line));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["route"], "/Auth/GenerateForgetSessionTokenForOrganization");
  // Fields sent empty are recorded on both ports.
  EXPECT_EQ(lines[0]["headers"]["Authorization"], "");
  EXPECT_EQ(lines[1]["headers"]["Authorization"], "");
  // An uploaded picture is recorded by its digest; other requests have none.
  EXPECT_EQ(lines[2]["status"], 401);
  EXPECT_FALSE(lines[2].contains("imageDigest"));
  EXPECT_EQ(lines[2]["body"], json({{"image", "AQID"}}));
  EXPECT_EQ(lines[3]["imageDigest"], digestOf("\x01\x02\x03"));
  EXPECT_EQ(lines[3]["imageDigest"], "039058c6f2c0cb492c533b0a4d14ef77cc0f78abccced5287d84a1a2011cfb81");
  EXPECT_FALSE(lines[0].contains("imageDigest"));
  EXPECT_EQ(lines[0]["body"], json({{"tenantId", "t"}}));
  EXPECT_EQ(lines[0]["secure"], true);
  EXPECT_EQ(lines[0]["status"], 200);
  EXPECT_EQ(lines[1]["method"], "GET");
  EXPECT_EQ(lines[1]["query"], "a=b");
  EXPECT_EQ(lines[1]["status"], 401);
  EXPECT_TRUE(lines[1]["headers"].is_object());
}

// An uploaded picture's digest is that of its decoded bytes, its Base64 text decoded a piece at a
// time; it is there exactly when the whole text decodes, as the platform's decoder reads it, so a
// text that goes wrong late, or at the edge of a piece (where OpenSSL's decoder would skip blanks
// and a "=" could pass as padding), has none.
TEST(GatewayRecording, AnImageIsDigestedAsItsDecodedBytesOrNotAtAll) {
  const auto picture = [](std::size_t length) {
    std::string bytes(length, '\0');
    std::uint32_t state = 7;
    for (char& byte : bytes) {
      state = state * 1664525u + 1013904223u;
      byte = static_cast<char>(state >> 24);
    }
    return bytes;
  };
  const auto digestOfText = [](const std::string& text) { return imageDigestOfBody(json{{"image", text}}); };
  // Whole and padded with one "=" and with two.
  for (const std::size_t length : {1u << 20, (1u << 20) + 1, (1u << 20) + 2}) {
    const std::string bytes = picture(length);
    EXPECT_EQ(digestOfText(platform::foundation::base64Encoded(bytes)), digestOf(bytes)) << length;
  }

  const std::string text = platform::foundation::base64Encoded(picture(24u << 10));
  const auto digestIsAsWhole = [&](const std::string& image) {
    const auto whole = platform::foundation::base64Decoded(image);
    const auto digest = digestOfText(image);
    if (!whole || whole->empty()) return !digest.has_value();
    return digest == digestOf(std::string_view(reinterpret_cast<const char*>(whole->data()), whole->size()));
  };
  // A stray byte at each edge of every KiB.
  for (const char stray : {' ', '\n', '-', '=', '*'}) {
    for (std::size_t at = 1023; at + 1 < text.size(); at += 1024) {
      for (const std::size_t place : {at, at + 1}) {
        std::string image = text;
        image[place] = stray;
        EXPECT_TRUE(digestIsAsWhole(image)) << "byte " << int(stray) << " at " << place;
        EXPECT_FALSE(digestOfText(image)) << "byte " << int(stray) << " at " << place;
      }
    }
  }
  const std::string large = platform::foundation::base64Encoded(picture((2u << 20) + 1));
  const struct {
    const char* name;
    std::string image;
  } refused[] = {
      {"a stray byte in the last group", large.substr(0, large.size() - 3) + "*=="},
      {"a text cut short of a whole group", large.substr(0, large.size() - 1)},
      {"padding past two", "QUJD" + large.substr(0, large.size() - 4) + "A==="},
      {"padding in the middle", "QQ==" + large},
      {"no text", ""},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(digestIsAsWhole(c.image));
    EXPECT_FALSE(digestOfText(c.image));
  }
  EXPECT_FALSE(imageDigestOfBody(json{{"image", 12}}));
  EXPECT_FALSE(imageDigestOfBody(json::array({"AQID"})));
}

// The gateway keeps its last requests within bounds of count and bytes, a long body as its length
// and digest, while the record file has every request with its body whole. Eight bodies of 100 MB
// took it from 9 MB to 1.4 GB, kept for its whole life.
TEST(GatewayRecording, KeepsTheLastRequestsWithinBoundsAndRecordsEveryBodyWhole) {
  auto file = talvex::testing::appHome() / "kept-requests.jsonl";
  std::filesystem::remove(file);
  auto started = startOnLoopback({.plainPort = 0, .securePort = 0, .recordFile = file});
  ASSERT_TRUE(started) << started.error();
  Gateway& gateway = **started;
  CurlHandle curl(curl_easy_init());
  const std::string url = gateway.plainBaseUrl() + "/api/v1/Auth/LogPayload";
  auto post = [&](const std::string& body) {
    return send(curl.get(), {"POST", url, {"Content-Type: application/json", "Authorization;"}, body}).status;
  };

  const std::string longBody = json{{"payload", std::string(kMaximumKeptBodyLength, 'l')}}.dump();
  EXPECT_EQ(post(longBody), 200);
  auto seen = gateway.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].body, "");
  EXPECT_EQ(seen[0].bodyLength, longBody.size());
  EXPECT_EQ(seen[0].bodyDigest, digestOf(longBody));

  // Bodies kept whole fill the kept bytes: the oldest requests go. (Texts: JSON would only take
  // longer to read.)
  const std::string keptBody(kMaximumKeptBodyLength, 'k');
  const std::size_t keptCount = kMaximumKeptBytes / kMaximumKeptBodyLength + 8;
  for (std::size_t i = 0; i < keptCount; ++i) ASSERT_NE(post(keptBody), 0);
  seen = gateway.requests();
  std::size_t bytes = 0;
  for (const auto& request : seen) bytes += request.keptBytes();
  EXPECT_LE(bytes, kMaximumKeptBytes);
  EXPECT_LT(seen.size(), keptCount);
  EXPECT_FALSE(seen.front().bodyDigest) << "the long body was the oldest";
  EXPECT_EQ(seen.back().body, keptBody);

  // Short requests past the count: the last kMaximumKeptRequests stay.
  const std::size_t shortCount = kMaximumKeptRequests + 10;
  for (std::size_t i = 0; i < shortCount; ++i) ASSERT_EQ(post(json{{"payload", std::to_string(i)}}.dump()), 200);
  seen = gateway.requests();
  ASSERT_EQ(seen.size(), kMaximumKeptRequests);
  EXPECT_EQ(parse(seen.front().body)["payload"], "10");
  EXPECT_EQ(parse(seen.back().body)["payload"], std::to_string(shortCount - 1));
  EXPECT_EQ(gateway.requestCount(), 1 + keptCount + shortCount);
  gateway.stop();

  std::ifstream in(file);
  std::size_t lines = 0;
  json first;
  for (std::string line; std::getline(in, line); ++lines) {
    if (lines == 0) first = parse(line);
  }
  EXPECT_EQ(lines, 1 + keptCount + shortCount);
  EXPECT_EQ(first["body"], parse(longBody));
}

// What a request's text costs once written as JSON is bounded: a form's text parts are recorded as
// they are while they hold kMaximumKeptBodyLength together, past that each as its length and digest;
// the record file takes a body of control bytes (as Base64) whole, while a request made meanwhile is
// answered and recorded. One form field of 100 MiB of control bytes had taken the
// gateway to 1.7 GB, and with a record file every other request had waited for the line.
TEST(GatewayRecording, TextsThatGrowAsJsonAreBoundedOrWrittenAsTheyGo) {
  auto file = talvex::testing::appHome() / "escaped-requests.jsonl";
  std::filesystem::remove(file);
  auto started = startOnLoopback({.plainPort = 0, .securePort = 0, .recordFile = file});
  ASSERT_TRUE(started) << started.error();
  Gateway& gateway = **started;
  const std::string control(kMaximumKeptBodyLength - 5, '\x01');
  auto part = [](const char* name, const std::string& text) {
    return "--b\r\nContent-Disposition: form-data; name=\"" + std::string(name) + "\"\r\n\r\n" + text + "\r\n";
  };
  const std::string form = part("a", "0123456789") + part("b", control) + part("c", "abc") + "--b--\r\n";
  const HttpReply session =
      send({"POST", gateway.plainBaseUrl() + "/api/v1/Auth/GenerateOnboardingSessionToken", {}, "{}"});
  const std::string token = parse(session.body).value("token", std::string());
  // Served (its route's own answer to a form without a video), so its fields are read.
  EXPECT_NE(send({"POST",
                  gateway.plainBaseUrl() + "/api/v1/onboarding/BiometricTest/UploadLivenessVideo",
                  {"Content-Type: multipart/form-data; boundary=b", "Authorization: Bearer " + token},
                  form})
                .status,
            401);
  auto seen = gateway.requests();
  ASSERT_EQ(seen.size(), 2u);
  const json fields = parse(seen[1].body);
  EXPECT_EQ(fields["a"], "0123456789");
  EXPECT_EQ(fields["b"], json({{"length", control.size()}, {"sha256", digestOf(control)}}));
  EXPECT_EQ(fields["c"], "abc") << "the parts kept hold the bound together";

  // A body of 8 MiB of control bytes (a line of 48 MiB) and, while it is written, a request on its own.
  const std::string controls(8u << 20, '\x02');
  std::thread large([&] {
    send({"POST",
          gateway.plainBaseUrl() + "/api/v1/Auth/LogPayload",
          {"Content-Type: application/json", "Authorization;"},
          controls});
  });
  EXPECT_EQ(send({"GET", gateway.plainBaseUrl() + "/api/v1/Applicant/GetApplicantId"}).status, 401);
  large.join();
  gateway.stop();

  std::ifstream in(file);
  std::vector<json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(parse(line));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1]["body"], fields);
  std::size_t whole = 0;
  for (const json& line : lines) {
    if (line["route"] != "/Auth/LogPayload" || line.value("bodyEncoding", "") != "base64") continue;
    const auto bytes = platform::foundation::base64Decoded(line["body"].get_ref<const std::string&>());
    whole += bytes && std::string(bytes->begin(), bytes->end()) == controls;
  }
  EXPECT_EQ(whole, 1u) << "the control bytes are recorded whole";
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A form that its route or token refuses is answered without its parts being read: on the encrypted
// port its "Data" part is never opened, so neither the kept requests nor the record file hold a byte
// of what it seals, only the form as it came. The same form to a route that serves it is opened. A
// refused form's "Data" had been decrypted first and its plain text recorded.
TEST(GatewayRecording, ARefusedFormIsRecordedUnopened) {
  auto file = talvex::testing::appHome() / "refused-forms.jsonl";
  std::filesystem::remove(file);
  auto started = startOnLoopback({.plainPort = 0, .securePort = 0, .recordFile = file});
  ASSERT_TRUE(started) << started.error();
  Gateway& gateway = **started;
  auto envelope = internal::Envelope::fromKeyText(talvex::testing::kTestCipherKey);
  ASSERT_TRUE(envelope);
  const std::string secret = R"({"contractId":"SEALED-PLAIN-TEXT"})";
  const std::string form =
      "--b\r\nContent-Disposition: form-data; name=\"Data\"\r\n\r\n" + *envelope->seal(secret) + "\r\n--b--\r\n";
  const std::string base = gateway.secureBaseUrl() + "/SecureOnBoarding/api/v1";
  const std::string formType = "Content-Type: multipart/form-data; boundary=b";
  EXPECT_EQ(send({"POST", base + "/Nowhere", {formType}, form}).status, 404);
  EXPECT_EQ(send({"POST", base + "/onboarding/BiometricTest/UploadLivenessVideo", {formType}, form}).status, 401);
  const auto seen = gateway.requests();
  ASSERT_EQ(seen.size(), 2u);
  for (const auto& request : seen) {
    EXPECT_EQ(request.body, form) << request.route;
  }
  gateway.stop();
  std::ifstream in(file);
  std::size_t lines = 0;
  for (std::string line; std::getline(in, line); ++lines) {
    EXPECT_EQ(line.find("SEALED-PLAIN-TEXT"), std::string::npos) << line.substr(0, 300);
    EXPECT_EQ(parse(line)["body"], form);
  }
  EXPECT_EQ(lines, 2u);
}

// A body that is no JSON is served and recorded as a text whatever runs of a number's characters
// it holds; JSON with a number past the bound is refused. 5,000 "-" had been refused as past it.
TEST(GatewayRecording, ATextOfANumbersCharactersIsServedAsText) {
  auto file = talvex::testing::appHome() / "number-characters.jsonl";
  std::filesystem::remove(file);
  auto started = startOnLoopback({.plainPort = 0, .securePort = 0, .recordFile = file});
  ASSERT_TRUE(started) << started.error();
  Gateway& gateway = **started;
  const std::string url = gateway.plainBaseUrl() + "/api/v1/Auth/LogPayload";
  const std::string dashes(5000, '-');
  EXPECT_EQ(send({"POST", url, {"Authorization;"}, dashes}).status, 200);
  EXPECT_EQ(send({"POST", url, {"Authorization;"}, std::string(5000, 'x')}).status, 200);
  EXPECT_EQ(send({"POST", url, {"Authorization;"}, "[" + std::string(5000, '1') + "]"}).status, 400);
  gateway.stop();

  std::ifstream in(file);
  std::string first;
  ASSERT_TRUE(std::getline(in, first));
  const json line = parse(first);
  EXPECT_EQ(line["bodyEncoding"], "text");
  EXPECT_EQ(line["body"], dashes);
}

TEST_F(GatewayTest, KeepAliveClientUsesOneConnection) {
  CurlHandle curl(curl_easy_init());
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(send(curl.get(), {"POST", plain("/Auth/GenerateOnboardingSessionToken"), {}, "{}"}).status, 200);
  }
  EXPECT_EQ(gateway_->connectionCount(), 1u);
  CurlHandle other(curl_easy_init());
  send(other.get(), {"GET", plain("/Applicant/GetApplicantId")});
  EXPECT_EQ(gateway_->connectionCount(), 2u);
}

TEST(GatewaySideBySide, TwoGatewaysOnTheFixedPortsOfDifferentAddresses) {
  auto first = startOnLoopback();
  ASSERT_TRUE(first) << first.error();
  auto second = startOnLoopback();
  ASSERT_TRUE(second) << second.error();
  // Retried picks can collide; what matters is that two run at once on distinct addresses.
  ASSERT_NE((*first)->bindAddress(), (*second)->bindAddress());
  EXPECT_EQ((*first)->plainPort(), kPlainPort);
  EXPECT_EQ((*second)->securePort(), kSecurePort);

  send({"POST", (*first)->plainBaseUrl() + "/api/v1/Auth/GenerateOnboardingSessionToken", {}, "{}"});
  EXPECT_EQ((*first)->requests().size(), 1u);
  EXPECT_EQ((*second)->requests().size(), 0u);

  // The same address and port cannot be taken twice.
  Gateway clash({.bindAddress = (*first)->bindAddress()});
  auto refused = clash.start();
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("cannot bind"), std::string::npos);
}

TEST(GatewayPorts, PortZeroPicksFreePorts) {
  Gateway gateway({.bindAddress = "127.0.0.1", .plainPort = 0, .securePort = 0});
  ASSERT_TRUE(gateway.start());
  EXPECT_GT(gateway.plainPort(), 0);
  EXPECT_GT(gateway.securePort(), 0);
  EXPECT_NE(gateway.plainPort(), gateway.securePort());
  EXPECT_EQ(send({"POST", gateway.plainBaseUrl() + "/api/v1/Auth/GenerateOnboardingSessionToken", {}, "{}"}).status,
            200);
  gateway.stop();
  gateway.stop();
  EXPECT_EQ(send({"GET", gateway.plainBaseUrl() + "/api/v1/Applicant/GetApplicantId"}).code, CURLE_COULDNT_CONNECT);
}

// ---- TLS ----

// Certificates for 127.0.0.1 from a throw-away authority, and one more key that belongs to none.
class GatewayTlsTest : public ::testing::Test {
 protected:
  static std::filesystem::path file(const char* name) { return talvex::testing::appHome() / "gateway-tls" / name; }
  static void SetUpTestSuite() {
    talvex::testing::TestAuthority authority;
    authority.writeCertificate(file("authority.pem"));
    authority.issue({"127.0.0.1"}, file("server.pem"), file("server.key"));
    authority.issue({"127.0.0.1"}, file("other.pem"), file("other.key"));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(file("").parent_path()); }

  static GatewayOptions options() {
    return {.bindAddress = "127.0.0.1",
            .plainPort = 0,
            .securePort = 0,
            .cipherKey = talvex::testing::kTestCipherKey,
            .tlsCertFile = file("server.pem"),
            .tlsKeyFile = file("server.key"),
            .tlsPort = 0};
  }
};

TEST_F(GatewayTlsTest, ServesTheProductionRoutesOverHttps) {
  Gateway gateway(options());
  auto started = gateway.start();
  ASSERT_TRUE(started) << started.error();
  EXPECT_EQ(gateway.tlsBaseUrl(), "https://127.0.0.1:" + std::to_string(gateway.tlsPort()));
  auto envelope = internal::Envelope::fromKeyText(talvex::testing::kTestCipherKey);
  const std::string ca = file("authority.pem").string();
  const std::string base = gateway.tlsBaseUrl();

  auto token = send({"POST",
                     base + "/SecureOnBoarding/api/v1/Auth/GenerateOnboardingSessionToken",
                     {"Content-Type: application/json"},
                     json{{"data", *envelope->seal(R"({"tenantId":"t","tenantSecret":"s"})")}}.dump(),
                     {},
                     ca});
  ASSERT_EQ(token.code, CURLE_OK);
  EXPECT_EQ(token.status, 200);
  auto opened = envelope->open(parse(token.body).value("Data", std::string()));
  ASSERT_TRUE(opened) << token.body;
  std::string auth = "Authorization: Bearer " + parse(*opened).value("token", std::string());

  auto photo = send({"GET", base + "/OnBoarding/api/v1/onboarding/Image/GetNationalIdPhotoImage", {auth}, {}, {}, ca});
  EXPECT_EQ(photo.status, 200);
  EXPECT_EQ(photo.contentType, "image/png");
  EXPECT_EQ(send({"GET", base + "/api/v1/Applicant/GetApplicantId", {auth}, {}, {}, ca}).status, 404);
  EXPECT_EQ(send({"GET", base + "/SecureOnBoarding/api/v1/Applicant/GetApplicantId", {auth}}).code,
            CURLE_PEER_FAILED_VERIFICATION)
      << "without the authority the client refuses the certificate";

  auto seen = gateway.requests();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].route, "/Auth/GenerateOnboardingSessionToken");
  EXPECT_EQ(seen[0].body, R"({"tenantId":"t","tenantSecret":"s"})");
  EXPECT_TRUE(seen[0].secure);
  EXPECT_EQ(seen[0].port, gateway.tlsPort());
  EXPECT_FALSE(seen[1].secure);  // the photo travels as it is, below its own base
}

TEST_F(GatewayTlsTest, RefusesToStartWithoutAMatchingCertificateAndKey) {
  struct Row {
    const char* name;
    std::optional<std::filesystem::path> cert, key;
  };
  for (const Row& row :
       {Row{"certificate alone", file("server.pem"), std::nullopt}, Row{"key alone", std::nullopt, file("server.key")},
        Row{"another certificate's key", file("server.pem"), file("other.key")},
        Row{"a missing certificate", file("missing.pem"), file("server.key")},
        Row{"a key for a certificate", file("server.pem"), file("server.pem")}}) {
    GatewayOptions refused = options();
    refused.tlsCertFile = row.cert;
    refused.tlsKeyFile = row.key;
    Gateway gateway(refused);
    EXPECT_FALSE(gateway.start()) << row.name;
    EXPECT_FALSE(gateway.isRunning()) << row.name;
  }
  // Without either file there is no TLS port.
  GatewayOptions plain = options();
  plain.tlsCertFile.reset();
  plain.tlsKeyFile.reset();
  Gateway gateway(plain);
  ASSERT_TRUE(gateway.start());
  EXPECT_EQ(gateway.tlsPort(), 0);
}

}  // namespace
}  // namespace talvex::gateway

// Route modules: the table that area files fill, and the call a handler reads.
TEST(GatewayRouteTable, ExactRouteWinsOverTheLongestPrefixAndMethodsAreKeptApart) {
  using talvex::gateway::ModuleRoute;
  using talvex::gateway::RouteTable;
  auto tagged = [](int n) {
    return [n](const talvex::gateway::RouteCall&, nlohmann::json&) { return talvex::gateway::jsonReply(n); };
  };
  RouteTable table;
  table.add(ModuleRoute{"GET", "/a/*", talvex::gateway::TokenRule::none, tagged(1)});
  table.add(ModuleRoute{"GET", "/a/b/*", talvex::gateway::TokenRule::none, tagged(2)});
  table.add(ModuleRoute{"GET", "/a/b/c", talvex::gateway::TokenRule::none, tagged(3)});
  table.add(ModuleRoute{"POST", "/p", talvex::gateway::TokenRule::none, tagged(4)});
  nlohmann::json session;
  auto which = [&](const ModuleRoute* route) {
    return route == nullptr ? std::string("none") : *route->handler({}, session).jsonBody;
  };
  EXPECT_EQ(which(table.find("GET", "/a/b/c")), "3");
  EXPECT_EQ(which(table.find("GET", "/a/b/x")), "2");
  EXPECT_EQ(which(table.find("GET", "/a/x")), "1");
  EXPECT_EQ(which(table.find("GET", "/p")), "none");
  EXPECT_EQ(which(table.findAnyMethod("/p")), "4");
  EXPECT_EQ(which(table.find("GET", "/ab")), "none");
}

TEST(GatewayRouteTable, CallDecodesQueryValuesAndToleratesABodyThatIsNotJson) {
  talvex::gateway::RouteCall call{.query = "phone=%2B20%20100&empty=&flag&x=1", .body = "{not json"};
  EXPECT_EQ(call.queryValue("phone"), "+20 100");
  EXPECT_EQ(call.queryValue("empty"), "");
  EXPECT_EQ(call.queryValue("flag"), "");
  EXPECT_EQ(call.queryValue("x"), "1");
  EXPECT_EQ(call.queryValue("missing"), "");
  EXPECT_TRUE(call.bodyJson().is_discarded());
}
