// https through the URL session against a loopback TLS server whose certificate a throw-away
// authority signed for "localhost" only: the session trusts the configured authority file alone and
// always checks the name it dialled.
#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "loopback_servers.h"
#include "platform/net/url_error.h"
#include "platform/net/url_session.h"
#include "support/test_certificates.h"
#include "support/test_environment.h"

namespace platform::net {
namespace {

namespace fs = std::filesystem;

// One trust case: whether the session gets an authority file, which file in the test folder it
// names, the host put in the URL, and the error code expected if the request must fail.
struct Row {
  const char* name;
  bool authorityFile;
  const char* fileName;  // the authority file's name in the test folder, when authorityFile
  const char* host;
  std::optional<URLError::Code> failure;  // nullopt: the reply arrives

  // Lets the test framework print a row by its name rather than by its bytes.
  friend void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }
};

class URLSessionTlsTest : public ::testing::TestWithParam<Row> {
 protected:
  static fs::path folder() { return talvex::testing::appHome() / "url-session-tls"; }

  // Runs once before any test: the authority writes its certificate and signs a "localhost"
  // certificate and key into the folder, and every SetUp and row reads these files afterwards.
  static void SetUpTestSuite() {
    talvex::testing::TestAuthority authority;
    authority.writeCertificate(folder() / "authority.pem");
    authority.issue({"localhost"}, folder() / "server.pem", folder() / "server.key");
  }
  // Removes the folder and every file written into it after the last test.
  static void TearDownTestSuite() { fs::remove_all(folder()); }

  void SetUp() override {
    // The optional lets the server be built here, per test, from the files written for the suite.
    server_.emplace((folder() / "server.pem").c_str(), (folder() / "server.key").c_str());
    // The server is not valid if its certificate or key could not be loaded.
    ASSERT_TRUE(server_->is_valid());
    server_->Get("/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    // Binding before the thread starts makes the port known for the URL; a value not above zero
    // means no port was bound.
    port_ = server_->bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    // The future is taken before listening starts and is waited on below, so no request is sent
    // before the server is running.
    std::future<void> running = testing::whenRunning(*server_);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    ASSERT_EQ(running.wait_for(std::chrono::minutes(2)), std::future_status::ready) << "the server did not start";
  }
  // If SetUp stopped before the thread started, nothing is joinable; otherwise stop() makes
  // listen_after_bind() return so the join ends.
  void TearDown() override {
    if (thread_.joinable()) {
      server_->stop();
      thread_.join();
    }
  }

  std::optional<httplib::SSLServer> server_;
  int port_ = 0;
  std::thread thread_;
};

TEST_P(URLSessionTlsTest, VerifiesTheServerAgainstTheConfiguredAuthorities) {
  const Row& row = GetParam();
  URLSessionConfiguration configuration;
  // Without a file the session keeps its default trust, which the row without a file expects to
  // reject the throw-away authority.
  if (row.authorityFile) configuration.certificateAuthorityFile = (folder() / row.fileName).string();
  auto session = URLSession::make(configuration);

  // The promise carries the body and the error from the completion handler back to the waiting
  // test thread.
  std::promise<std::pair<std::optional<std::string>, ErrorPtr>> done;
  auto outcome = done.get_future();
  auto url = URL::fromString("https://" + std::string(row.host) + ":" + std::to_string(port_) + "/x");
  ASSERT_TRUE(url);
  session
      ->dataTask(URLRequest(*url),
                 [&done](auto data, auto, ErrorPtr error) {
                   // A missing body becomes nullopt, which never equals "ok".
                   done.set_value({data ? std::optional(std::string(data->begin(), data->end())) : std::nullopt,
                                   std::move(error)});
                 })
      ->resume();
  ASSERT_EQ(outcome.wait_for(std::chrono::minutes(2)), std::future_status::ready);
  auto [body, error] = outcome.get();
  if (!row.failure) {
    // The streamed description is evaluated only when the check fails, that is only when an error
    // is present.
    EXPECT_EQ(error, nullptr) << error->description();
    EXPECT_EQ(body, "ok");
  } else {
    // dynamic_cast yields null for an error of any other type, and the assertion stops before its
    // code is read.
    auto* urlError = dynamic_cast<const URLError*>(error.get());
    ASSERT_NE(urlError, nullptr);
    EXPECT_EQ(urlError->code(), *row.failure) << urlError->description();
  }
}

// Wrong authority or wrong name must give an untrusted certificate, while a missing authority file
// or one holding only a key must give a failed secure connection; each test is named after its
// row.
INSTANTIATE_TEST_SUITE_P(Trust, URLSessionTlsTest,
                         ::testing::Values(Row{"TheAuthorityFile", true, "authority.pem", "localhost", std::nullopt},
                                           Row{"OnlyTheSystemAuthorities", false, "", "localhost",
                                               URLError::Code::serverCertificateUntrusted},
                                           Row{"ANameTheCertificateDoesNotHold", true, "authority.pem", "127.0.0.1",
                                               URLError::Code::serverCertificateUntrusted},
                                           Row{"AMissingAuthorityFile", true, "missing.pem", "localhost",
                                               URLError::Code::secureConnectionFailed},
                                           Row{"AFileWithoutAnAuthority", true, "server.key", "localhost",
                                               URLError::Code::secureConnectionFailed}),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::net
