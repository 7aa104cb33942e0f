/*
 * Drives APIManager::downloadFile against a scripted gateway from the PipelineTest fixture. Each
 * test sets its routes with useScenario, builds a manager for an environment and awaits the single
 * outcome. The tests check where the file lands and its contents, that encrypted staging bodies
 * are opened, and that size limits, bad statuses and bad names end as typed errors with no file
 * left behind. Others check that step configuration downloads log redacted payloads, that
 * cancelDownloads stops only downloads, and, through redactedBody, how secrets are redacted.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TalvexFramework/networking/api/payload_log.h"
#include "pipeline_fixture.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/base64.h"

namespace talvex {
namespace {

using testing::storeRecord;

// A GET request without parameters for any path, so each scripted route can be downloaded.
class DocumentRequest final : public RequestProtocol {
 public:
  explicit DocumentRequest(std::string path) : path_(std::move(path)) {}
  std::string path() const override { return path_; }
  bool isPost() const override { return false; }
  RequestParameters parameters() const override { return std::monostate{}; }

 private:
  std::string path_;
};

// Reads in binary mode so bytes such as the zero and 0xFF in the PDF fixture come back unchanged.
std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The download files in the documents folder: a download's body streams into one until it ends.
int temporaryFiles() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(platform::foundation::documentsDirectory())) {
    // Counts only names that start with .download-, so finished files such as terms.pdf are left
    // out.
    count += entry.path().filename().string().starts_with(".download-") ? 1 : 0;
  }
  return count;
}

class DownloadTest : public testing::PipelineTest {
 protected:
  // Waits until the tasks queued on `queue` so far have run: a download's file goes in the task that
  // delivers its outcome, once the reply step has returned.
  static void drain(const std::shared_ptr<platform::dispatch::DispatchQueue>& queue) {
    // The promise is shared so the queued task still owns it if the wait times out and this frame
    // returns.
    auto ran = std::make_shared<std::promise<void>>();
    auto done = ran->get_future();
    queue->async([ran] { ran->set_value(); });
    EXPECT_EQ(done.wait_for(testing::kPatience), std::future_status::ready);
  }

  // Every download uses the same bearer token and awaits its delivery against the session's
  // delegate queue.
  testing::Outcome<std::filesystem::path> download(APIManager& manager, const std::string& path,
                                                   const std::string& fileName) {
    return await(manager.downloadFile(DocumentRequest(path), "Bearer t", fileName),
                 manager.urlSession()->delegateQueue());
  }
  // Joins the error's class and message, as in AuthError:sealed text, so one comparison checks
  // both. A missing TalvexError gives a marker text instead.
  std::string failure(const testing::Outcome<std::filesystem::path>& outcome) {
    auto error = outcome.errorAs<TalvexError>();
    if (!error) return "<no TalvexError>";
    std::string kind = std::dynamic_pointer_cast<const AuthError>(error)         ? "AuthError"
                       : std::dynamic_pointer_cast<const ServerError>(error)     ? "ServerError"
                       : std::dynamic_pointer_cast<const UnExpectedError>(error) ? "UnExpectedError"
                                                                                 : "other";
    return kind + ":" + error->message();
  }
};

TEST_F(DownloadTest, StoresTheDocumentAndReplacesItNextTime) {
  // Two replies on one route: the second download gets the second body and must overwrite the
  // first file under the same name.
  useScenario(R"({"requireToken": false, "routes": {"/doc": {"replies": [
      {"raw": "%PDF-first", "contentType": "application/pdf"},
      {"raw": "%PDF-second", "contentType": "application/pdf"}]}}})");
  auto manager = makeManager(InternalEnvironment::local);
  auto first = download(*manager, "/doc", "terms");
  ASSERT_EQ(first.values.size(), 1u) << failure(first);
  // The name gains .pdf and the file sits directly in the documents folder.
  EXPECT_EQ(first.values[0], platform::foundation::documentsDirectory() / "terms.pdf");
  EXPECT_EQ(contents(first.values[0]), "%PDF-first");
  EXPECT_TRUE(first.deliveredOnSessionQueue);
  auto second = download(*manager, "/doc", "terms");
  ASSERT_EQ(second.values.size(), 1u);
  EXPECT_EQ(contents(second.values[0]), "%PDF-second");
}

TEST_F(DownloadTest, EncryptedDocumentsAreOpened) {
  storeRecord(TalvexEnviroment::staging);
  // The length argument keeps the ten bytes past the embedded zero, and the stored file must hold
  // all of them.
  std::string pdf("%PDF-1.4\x00\xff", 10);
  // The route's body is the file's Base64 text, which the encrypted path must decode back to the
  // raw bytes checked below.
  useScenario(R"({"requireToken": false, "routes": {"/doc": {"body": ")" + platform::foundation::base64Encoded(pdf) +
              R"("}, "/401": {"status": 401, "body": {"error": ["sealed text"]}},
              "/400": {"status": 400, "body": {"message": "sealed message"}},
              "/400plain": {"status": 400, "raw": "{\"message\": \"plain message\"}"}}})");
  auto manager = makeManager(InternalEnvironment::staging);
  auto outcome = download(*manager, "/doc", "contract");
  ASSERT_EQ(outcome.values.size(), 1u) << failure(outcome);
  EXPECT_EQ(contents(outcome.values[0]), pdf);
  // Error bodies are opened as those of other requests: the gateway's own message shows.
  EXPECT_EQ(failure(download(*manager, "/401", "contract")), "AuthError:sealed text");
  EXPECT_EQ(failure(download(*manager, "/400", "contract")), "ServerError:sealed message");
  EXPECT_EQ(failure(download(*manager, "/400plain", "contract")), "ServerError:plain message");
}

TEST_F(DownloadTest, ADocumentPastTheDownloadLimitIsRefusedAndLeavesNoFile) {
  // A limit of 4096 bytes: the /fits body is exactly 4096 and must pass, while /long is one byte
  // over and must fail.
  sessionConfiguration_.maximumDownloadLength = 4096;
  useScenario(R"({"requireToken": false, "routes": {"/fits": {"raw": ")" + std::string(4096, 'p') +
              R"("}, "/long": {"raw": ")" + std::string(4097, 'p') + R"("}}})");
  auto manager = makeManager(InternalEnvironment::local);
  auto fits = download(*manager, "/fits", "fits");
  ASSERT_EQ(fits.values.size(), 1u) << failure(fits);
  EXPECT_EQ(contents(fits.values[0]).size(), 4096u);
  EXPECT_EQ(failure(download(*manager, "/long", "long")), "UnExpectedError:unExpectedError");
  // The refused download leaves no named file.
  EXPECT_FALSE(std::filesystem::exists(platform::foundation::documentsDirectory() / "long.pdf"));
  // The file of the first download goes once its reply step has returned.
  drain(manager->urlSession()->delegateQueue());
  EXPECT_EQ(temporaryFiles(), 0);
}

TEST_F(DownloadTest, EveryOutcomeWithoutAFileIsAFailure) {
  // Each route gives no usable file: no content, a 201, an empty 200, or an error status.
  useScenario(R"({"requireToken": false, "routes": {
      "/204": {"status": 204}, "/201": {"status": 201, "raw": "%PDF"}, "/empty": {"status": 200},
      "/404": {"status": 404, "body": {"error": ["x"]}}, "/401": {"status": 401, "body": {"error": ["expired"]}},
      "/400": {"status": 400, "body": {}}}})");
  auto manager = makeManager(InternalEnvironment::local);
  struct Row {
    std::string path;
    std::string expected;
  };
  // Only 401 and 400 keep a status-specific error. 404 and the replies without a file become the
  // generic unExpectedError, and a 400 with an empty object falls back to generalErrorMessage.
  for (const Row& row :
       {Row{"/204", "UnExpectedError:unExpectedError"}, Row{"/201", "UnExpectedError:unExpectedError"},
        Row{"/empty", "UnExpectedError:unExpectedError"}, Row{"/404", "UnExpectedError:unExpectedError"},
        Row{"/401", "AuthError:expired"}, Row{"/400", "ServerError:generalErrorMessage"}}) {
    EXPECT_EQ(failure(download(*manager, row.path, "none-" + row.path.substr(1))), row.expected) << row.path;
  }
  EXPECT_FALSE(std::filesystem::exists(platform::foundation::documentsDirectory() / "none-204.pdf"));
}

// A download's error body is kept up to the session's error maximum, not streamed into a file of
// the download limit and read whole: past it the status still gives its own error.
TEST_F(DownloadTest, AnErrorBodyPastItsMaximumKeepsTheStatusError) {
  // /401 and /400long send bodies beyond the session's error maximum, while /400fits sends one
  // within it.
  useScenario(R"({"requireToken": false, "routes": {
      "/401": {"status": 401, "raw": "{}", "repeat": 10000000},
      "/400long": {"status": 400, "body": {"message": ")" +
              std::string(70'000, 'm') + R"("}},
      "/400fits": {"status": 400, "body": {"message": "not now"}}}})");
  auto manager = makeManager(InternalEnvironment::local);
  // Past the maximum, a 401 still gives AuthError with the default authErrorMessage and a 400 a
  // ServerError with unExpectedError, while a body in range keeps its own message.
  EXPECT_EQ(failure(download(*manager, "/401", "refused")), "AuthError:authErrorMessage");
  EXPECT_EQ(failure(download(*manager, "/400long", "refused")), "ServerError:unExpectedError");
  EXPECT_EQ(failure(download(*manager, "/400fits", "refused")), "ServerError:not now");
  EXPECT_FALSE(std::filesystem::exists(platform::foundation::documentsDirectory() / "refused.pdf"));
}

TEST_F(DownloadTest, FileNamesMustBePlainNames) {
  auto manager = makeManager(InternalEnvironment::local);
  // A parent step, a separator, the dot names, an empty name and an embedded zero byte are each
  // refused. The zero-byte name needs its explicit length, or the literal would stop at the zero.
  for (std::string name : {std::string("../escape"), std::string("a/b"), std::string("."), std::string(".."),
                           std::string(""), std::string("a\0b", 3)}) {
    auto outcome = download(*manager, "/doc", name);
    EXPECT_EQ(failure(outcome), "UnExpectedError:unExpectedError");
    // No transfer starts, so the refusal arrives on the subscribing thread rather than on the
    // delegate queue.
    EXPECT_TRUE(outcome.deliveredOnSubscribingThread);
  }
  // Not one request reached the gateway.
  EXPECT_TRUE(gateway_->requests().empty());
}

TEST_F(DownloadTest, StepsConfigurationDownloadsAreLoggedWithoutSecrets) {
  useScenario(R"({"requireToken": false, "routes": {"/Configuration/GetStepsConfiguration":
      {"raw": "{\"otpCode\":\"123456\",\"steps\":[1]}"}}})");
  auto manager = makeManager(InternalEnvironment::local);
  auto outcome = download(*manager, "/Configuration/GetStepsConfiguration", "steps");
  ASSERT_EQ(outcome.values.size(), 1u) << failure(outcome);
  // Three requests in all: the download itself and two /Auth/LogPayload posts, one for the request
  // and one for the response.
  auto seen = awaitRecorded(3);
  ASSERT_EQ(seen.size(), 3u);
  std::vector<std::string> logs;
  for (const auto& request : seen) {
    if (request.route == "/Auth/LogPayload")
      logs.push_back(nlohmann::json::parse(request.body).at("payload").get<std::string>());
  }
  ASSERT_EQ(logs.size(), 2u);
  // Sorting makes the arrival order irrelevant: THE REQUEST comes before THE Response because
  // uppercase E sorts before lowercase e at the sixth character.
  std::sort(logs.begin(), logs.end());
  const std::string rule = "***************************************";
  const std::string url = "http://" + gateway_->bindAddress() + ":4800/api/v1/Configuration/GetStepsConfiguration";
  // The Authorization header and the otpCode value are redacted, while Accept-Language and steps
  // stay as sent.
  EXPECT_EQ(logs[0], "THE REQUEST\n" + rule + "\nURL: " + url +
                         "\nHEADERS: [\"Accept-Language\": \"en\", \"Authorization\": \"<redacted>\"]\nBODY:\n\n" +
                         rule);
  EXPECT_EQ(logs[1], "THE Response\n" + rule + "\nURL: " + url +
                         "\nStatus Code: 200\nBODY:\n{\"otpCode\":\"<redacted>\",\"steps\":[1]}\n" + rule);
}

TEST_F(DownloadTest, OtherDownloadsSendNoLog) {
  useScenario(R"({"requireToken": false, "routes": {"/doc": {"raw": "%PDF"}}})");
  auto manager = makeManager(InternalEnvironment::local);
  download(*manager, "/doc", "plain");
  // Only the download itself reached the gateway, with no /Auth/LogPayload post.
  EXPECT_EQ(gateway_->requests().size(), 1u);
}

// The framework's close stops its downloads: one in flight fails with the connection error and its
// partial file is gone when the call returns (a host may exit right after), a later one is refused
// before it is sent, and a data request in flight goes on to its reply.
TEST_F(DownloadTest, CancellingDownloadsStopsTheDownloadInFlightAndLaterOnesAndNothingElse) {
  useScenario(R"({"requireToken": false, "routes": {"/held": {"delayMs": 120000, "raw": "%PDF"},
      "/slow": {"delayMs": 1500, "body": {"value": "kept"}}}})");
  auto manager = makeManager(InternalEnvironment::local);
  // Set from the data request's completion: true unless it failed.
  std::promise<bool> dataReplied;
  auto data = manager->requestData(DocumentRequest("/slow"), "Bearer t")
                  .sink([&](const platform::reactive::Completion& end) { dataReplied.set_value(!end.isFailure()); },
                        [](const platform::foundation::Data&) {});
  // The close runs on its own thread because the test thread blocks in await on the held download
  // until the close ends it.
  std::thread closing([&] {
    // Both requests reached the gateway's handlers and the download's file is made: then the close
    // comes.
    EXPECT_TRUE(gateway_->waitFor(
        [](const gateway::GatewayCounts& c) { return c.handled == 2 && temporaryFiles() == 1; }, testing::kPatience));
    manager->cancelDownloads();
    EXPECT_EQ(temporaryFiles(), 0) << "left when the close returned";
  });
  auto held = await(manager->downloadFile(DocumentRequest("/held"), "Bearer t", "held"),
                    manager->urlSession()->delegateQueue());
  closing.join();
  // The held download gives no value, fails with ConnectionError, and leaves neither its temporary
  // file nor held.pdf.
  EXPECT_TRUE(held.values.empty());
  EXPECT_TRUE(held.errorAs<ConnectionError>()) << failure(held);
  EXPECT_EQ(temporaryFiles(), 0) << "removed before the failure was delivered";
  EXPECT_FALSE(std::filesystem::exists(platform::foundation::documentsDirectory() / "held.pdf"));
  // /slow replies only after its delay, after the close, so true shows that cancelDownloads left
  // the data request running.
  auto replied = dataReplied.get_future();
  ASSERT_EQ(replied.wait_for(testing::kPatience), std::future_status::ready);
  EXPECT_TRUE(replied.get()) << "the data request was stopped too";

  // A download started after the close must fail with ConnectionError.
  auto later = await(manager->downloadFile(DocumentRequest("/held"), "Bearer t", "later"),
                     manager->urlSession()->delegateQueue());
  EXPECT_TRUE(later.errorAs<ConnectionError>()) << failure(later);
  // Once the gateway has seen the stopped download's client go, nothing is under way there.
  ASSERT_TRUE(gateway_->waitFor([](const gateway::GatewayCounts& c) { return c.handling == 0 && c.replies == 0; },
                                testing::kPatience));
  // Only /slow and the held download ever reached the gateway.
  EXPECT_EQ(gateway_->requests().size(), 2u) << "a download was sent after the close";
  EXPECT_EQ(temporaryFiles(), 0);
}

// Secret names match in any letter case and inside nested arrays, and the output's keys come out
// sorted. Text that is not JSON is replaced whole, empty text stays empty, and an invalid UTF-8
// byte gives an empty result.
TEST(PayloadLogTest, RedactsSecretMembersInAnyCase) {
  EXPECT_EQ(redactedBody(R"({"tenantSecret":"s","PassWord":"p","OTP":"1","smsCode":"2","Answer":"a","name":"n",)"
                         R"("nested":[{"secretAnswer":"x"}]})"),
            R"({"Answer":"<redacted>","OTP":"<redacted>","PassWord":"<redacted>","name":"n",)"
            R"("nested":[{"secretAnswer":"<redacted>"}],"smsCode":"<redacted>","tenantSecret":"<redacted>"})");
  EXPECT_EQ(redactedBody("tenantSecret=s"), "<redacted>");
  EXPECT_EQ(redactedBody(""), "");
  EXPECT_EQ(redactedBody("\xff"), "");
}

TEST(PayloadLogTest, ReplacesBodiesNestedTooDeeplyToWalkAsAWhole) {
  // 200,000 levels of nesting are replaced whole, while 200 levels are walked and only the otp
  // inside is redacted.
  EXPECT_EQ(redactedBody(std::string(200000, '[') + std::string(200000, ']')), "<redacted>");
  const std::string nested = std::string(200, '[') + R"({"otp":"1"})" + std::string(200, ']');
  EXPECT_EQ(redactedBody(nested), std::string(200, '[') + R"({"otp":"<redacted>"})" + std::string(200, ']'));
}

}  // namespace
}  // namespace talvex
