// The example host in the production environment, over https to the in-process gateway's TLS port
// with a certificate authority made for this run: the walk succeeds only when the framework trusts
// that authority and the certificate is valid for the host it dialled; otherwise it ends in the
// connection-error popup and a failure report, and nothing of a request travels in clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "TalvexFramework/networking/environment/endpoints.h"
#include "TalvexLite/capture_source.h"
#include "e2e/transcript_lines.h"
#include "examples/host/host_run.h"
#include "gateway/gateway.h"
#include "networking/loopback_servers.h"
#include "platform/dispatch/run_loop.h"
#include "support/test_certificates.h"
#include "support/test_environment.h"

namespace talvex::host {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTenantSecret = "tenant-secret-for-the-tls-walk";

// Made once for the suite: the authority's certificate and three server certificates it signed.
struct Certificates {
  fs::path folder;
  fs::path authority() const { return folder / "authority.pem"; }
  fs::path certificate(const std::string& name) const { return folder / (name + ".pem"); }
  fs::path key(const std::string& name) const { return folder / (name + ".key"); }
};

Certificates& certificates() {
  static Certificates made;
  return made;
}

class HostTlsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Certificates& c = certificates();
    c.folder = testing::appHome() / "tls";
    talvex::testing::TestAuthority authority;
    authority.writeCertificate(c.authority());
    authority.issue({"localhost", "127.0.0.1"}, c.certificate("localhost"), c.key("localhost"));
    authority.issue({"gateway.other.invalid"}, c.certificate("other-name"), c.key("other-name"));
    authority.issue({"localhost", "127.0.0.1"}, c.certificate("expired"), c.key("expired"), std::chrono::hours(-48),
                    std::chrono::hours(-24));
  }
  static void TearDownTestSuite() { fs::remove_all(certificates().folder); }

  void SetUp() override { platform::dispatch::RunLoop::main().resetForTesting(); }
  void TearDown() override {
    talvexlite::setCaptureSource(nullptr);
    platform::dispatch::RunLoop::main().resetForTesting();
    gateway_.reset();
    ServerHosts::setForTesting(std::nullopt);
    setTrustedCAFileForTesting(std::nullopt);
  }

  // The gateway serving `certificate` on 127.0.0.1 (where "localhost" leads), every port a free one;
  // the framework's production host is "localhost:<its TLS port>".
  void startGateway(const std::string& certificate) {
    gateway::GatewayOptions options;
    options.bindAddress = "127.0.0.1";
    options.plainPort = options.securePort = options.tlsPort = 0;
    options.cipherKey = testing::kTestCipherKey;
    options.tlsCertFile = certificates().certificate(certificate);
    options.tlsKeyFile = certificates().key(certificate);
    gateway_ = std::make_unique<gateway::Gateway>(options);
    auto started = gateway_->start();
    ASSERT_TRUE(started) << started.error();
    ServerHosts::setForTesting(ServerHosts{"127.0.0.1", "localhost:" + std::to_string(gateway_->tlsPort())});
  }

  int run(const fs::path& script) {
    auto options = parseHostFlags({"--environment", "production", "--tenant-secret", kTenantSecret, "--script",
                                   script.string(), "--capture-dir", TALVEX_HOST_SCRIPTS_DIR "/../captures",
                                   "--transcript", "json", "--timeout", "20"});
    EXPECT_TRUE(options) << options.error();
    return runHost(*options, transcript_, diagnostics_);
  }

  std::vector<std::string> lines() const { return transcriptLines(transcript_.str()); }

  std::unique_ptr<gateway::Gateway> gateway_;
  std::ostringstream transcript_, diagnostics_;
};

TEST_F(HostTlsTest, TheProductionWalkSucceedsOverVerifiedTls) {
  ASSERT_NO_FATAL_FAILURE(startGateway("localhost"));
  setTrustedCAFileForTesting(certificates().authority().string());
  EXPECT_EQ(run(TALVEX_HOST_SCRIPTS_DIR "/onboarding.json"), kExitSuccess) << diagnostics_.str();
  auto seen = lines();
  // The default walk's 36 lines (host_run_test.cpp checks them one by one), ending in the report.
  ASSERT_EQ(seen.size(), 36u) << transcript_.str();
  EXPECT_EQ(
      seen[34],
      R"({"event":"callback","name":"talvexDidSucceed","applicantId":"gw-applicant-1","documentNumber":"29001010100000"})");
  EXPECT_EQ(seen[35], R"({"event":"dismissed"})");

  // Everything went to the TLS port, in the encrypted envelopes the gateway could open, but for the
  // national-ID photo of the face step, which is fetched as plain picture bytes below its own path.
  auto requests = gateway_->requests();
  ASSERT_FALSE(requests.empty());
  int photos = 0;
  for (const auto& request : requests) {
    EXPECT_EQ(request.port, gateway_->tlsPort()) << request.path;
    if (request.path.starts_with("/OnBoarding/api/v1/")) {
      EXPECT_EQ(request.route, "/onboarding/Image/GetNationalIdPhotoImage");
      ++photos;
      continue;
    }
    EXPECT_TRUE(request.secure) << request.path;
    EXPECT_TRUE(request.bodyReadable) << request.path;
  }
  EXPECT_EQ(photos, 1);
  auto token = std::ranges::find(requests, "/Auth/GenerateOnboardingSessionToken", &gateway::RecordedRequest::route);
  ASSERT_NE(token, requests.end());
  EXPECT_NE(token->body.find(kTenantSecret), std::string::npos) << token->body;
}

enum class Trust { systemOnly, testAuthority, missingFile };

struct RefusedCase {
  const char* name;
  // The gateway's certificate; null: a plain-HTTP listener in place of the TLS gateway.
  const char* certificate;
  Trust trust;

  friend void PrintTo(const RefusedCase& row, std::ostream* out) { *out << row.name; }
};

class HostTlsRefusedTest : public HostTlsTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(HostTlsRefusedTest, EndsInTheConnectionPopupWithoutSendingARequest) {
  const RefusedCase& row = GetParam();
  // What reached the plain listener, byte for byte.
  std::mutex mutex;
  std::string received;
  std::optional<platform::net::testing::RawServer> plain;
  if (row.certificate != nullptr) {
    ASSERT_NO_FATAL_FAILURE(startGateway(row.certificate));
  } else {
    plain.emplace([&](int fd) {
      char buffer[4096];
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n > 0) {
        std::lock_guard lock(mutex);
        received.append(buffer, static_cast<std::size_t>(n));
      }
      platform::net::testing::RawServer::sendAll(
          fd, "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    });
    ServerHosts::setForTesting(ServerHosts{
        "127.0.0.1", std::string(platform::net::testing::kLoopbackHost) + ":" + std::to_string(plain->port())});
  }
  switch (row.trust) {
    case Trust::systemOnly:
      break;
    case Trust::testAuthority:
      setTrustedCAFileForTesting(certificates().authority().string());
      break;
    case Trust::missingFile:
      setTrustedCAFileForTesting((certificates().folder / "no-such-authority.pem").string());
      break;
  }
  auto script = testing::appHome() / "exit.json";
  std::ofstream(script) << R"([{"wait": "CustomPopupVC"}, {"popup": "Exit"}])";

  EXPECT_EQ(run(script), kExitFailure) << diagnostics_.str();
  EXPECT_EQ(
      lines(),
      (std::vector<std::string>{
          R"({"event":"screen","screen":"SplashViewController"})",
          R"({"event":"popup","type":"error","body":" Unable to connect to the Internet ","buttons":["Retry","Exit"],"close":false})",
          R"({"event":"callback","name":"talvexDidFail","errorMessage":"noConnection","applicantId":null})",
          R"({"event":"dismissed"})",
      }))
      << transcript_.str();

  if (gateway_) {
    EXPECT_TRUE(gateway_->requests().empty()) << gateway_->requests().front().toJsonLine();
  } else {
    plain.reset();  // joins the listener
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received[0], '\x16') << "the client opens with a TLS handshake record";
    EXPECT_EQ(received.find(kTenantSecret), std::string::npos);
    EXPECT_EQ(received.find("SecureOnBoarding"), std::string::npos);
    EXPECT_EQ(received.find("HTTP/1.1"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, HostTlsRefusedTest,
    ::testing::Values(RefusedCase{"WithoutTheAuthority", "localhost", Trust::systemOnly},
                      RefusedCase{"WithAnAuthorityFileThatDoesNotExist", "localhost", Trust::missingFile},
                      RefusedCase{"CertificateForAnotherName", "other-name", Trust::testAuthority},
                      RefusedCase{"ExpiredCertificate", "expired", Trust::testAuthority},
                      RefusedCase{"PlainHttpPort", nullptr, Trust::testAuthority}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace talvex::host
