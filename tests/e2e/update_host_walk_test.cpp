// The example host walks the shipped update scripts against an in-process gateway, in the local
// and the staging environment: from the update steps list through the gate the gateway names for
// the item to the item's end (the update success popup and the success report).
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "e2e/transcript_lines.h"
#include "examples/host/host_run.h"
#include "gateway/gateway.h"
#include "platform/dispatch/run_loop.h"
#include "support/local_gateway.h"

namespace talvex::host {
namespace {

class UpdateHostTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    platform::dispatch::RunLoop::main().resetForTesting();
    gateway_ = talvex::testing::startLocalGateway();
    ASSERT_TRUE(gateway_);
  }
  void TearDown() override {
    platform::dispatch::RunLoop::main().resetForTesting();
    talvex::testing::stopLocalGateway(gateway_);
  }

  // `item` goes to --update-steps as the one update item to run, and the script is read from the
  // shipped scripts directory.
  int run(const std::string& script, const std::string& item) {
    std::vector<std::string> flags = {
        "--mode",         "update", "--applicant-id", "app-7",
        "--update-steps", item,     "--script",       std::string(TALVEX_HOST_SCRIPTS_DIR) + "/" + script,
        "--transcript",   "json",   "--timeout",      "20"};
    // Local runs with the host's default environment.
    if (std::string(GetParam()) == "staging") flags.insert(flags.end(), {"--environment", "staging"});
    auto options = parseHostFlags(flags);
    EXPECT_TRUE(options) << options.error();
    return runHost(*options, transcript_, diagnostics_);
  }

  std::vector<std::string> screens() const {
    std::vector<std::string> seen;
    for (const auto& line : transcriptLines(transcript_.str())) {
      // Parsing without the no-throw form, so any transcript line that is not JSON throws and
      // fails the test, unlike transcriptEvents, which skips it.
      auto event = nlohmann::json::parse(line);
      // Events other than screens are skipped; a line without "event" compares as null and is
      // skipped too.
      if (event["event"] == "screen") seen.push_back(event["screen"].get<std::string>());
    }
    return seen;
  }
  // The transcript ends on the update success popup, the success report and the dismissal.
  void expectSuccessEnd() const {
    // Needs at least three lines: the success popup, the report and the dismissal are read from
    // the end.
    auto seen = transcriptLines(transcript_.str());
    ASSERT_GE(seen.size(), 3u) << transcript_.str();
    EXPECT_EQ(
        seen[seen.size() - 3],
        R"({"event":"popup","type":"success","body":"Information Updated Successfully","buttons":["Exit"],"close":false})");
    // The report line is parsed, so only its name and applicantId are checked, whatever other
    // fields it carries.
    auto report = nlohmann::json::parse(seen[seen.size() - 2]);
    EXPECT_EQ(report["name"], "talvexDidSucceed");
    EXPECT_EQ(report["applicantId"], "");
    EXPECT_EQ(seen.back(), R"({"event":"dismissed"})");
    // Any failure report anywhere in the transcript fails the walk, not only at the end.
    EXPECT_EQ(transcript_.str().find("talvexDidFail"), std::string::npos);
  }
  // Counts calls whose route matches exactly, in the whole run.
  long sentTo(const std::string& route) const {
    long count = 0;
    for (const auto& request : gateway_->requests()) count += request.route == route ? 1 : 0;
    return count;
  }

  std::unique_ptr<gateway::Gateway> gateway_;
  std::ostringstream transcript_, diagnostics_;
};

TEST_P(UpdateHostTest, TheDeviceScriptPassesTheSameDeviceCheckAndRegistersTheDevice) {
  // Item "5" takes the device path: the same-device check, then the device registration.
  EXPECT_EQ(run("update.json", "5"), kExitSuccess) << diagnostics_.str() << transcript_.str();
  EXPECT_EQ(screens(),
            (std::vector<std::string>{"SplashViewController", "UpdateFeatureStepsViewController",
                                      "SameUDIDUpdateAuthenticationViewController", "UpdateDeviceUDIDViewController"}))
      << transcript_.str();
  expectSuccessEnd();
  // One registration call; a second would mean the update was sent twice.
  EXPECT_EQ(sentTo("/update/UpdateDeviceInfo/Update"), 1);
}

TEST_P(UpdateHostTest, ThePasswordScriptPassesTheEmailCodeAndSetsTheNewPassword) {
  // Item "8" goes through the email code gate to the new password screen.
  EXPECT_EQ(run("update_password.json", "8"), kExitSuccess) << diagnostics_.str() << transcript_.str();
  EXPECT_EQ(screens(),
            (std::vector<std::string>{"SplashViewController", "UpdateFeatureStepsViewController",
                                      "EmailUpdateAuthenticationViewController", "UpdatePasswordViewController"}))
      << transcript_.str();
  expectSuccessEnd();
  EXPECT_EQ(sentTo("/update/UpdatePasswordInfo/Update"), 1);
  // Neither the code nor the password reaches the transcript.
  EXPECT_EQ(transcript_.str().find("246810"), std::string::npos);
  EXPECT_EQ(transcript_.str().find("Renew3d!Pass"), std::string::npos);
}

TEST_P(UpdateHostTest, ThePhoneScriptPassesThePhoneCodeAndAddsANumberProvedByItsCode) {
  // Item "3" goes through the phone code gate to the mobile numbers list, then to adding a number
  // and its own code screen.
  EXPECT_EQ(run("update_phone.json", "3"), kExitSuccess) << diagnostics_.str() << transcript_.str();
  EXPECT_EQ(screens(), (std::vector<std::string>{
                           "SplashViewController", "UpdateFeatureStepsViewController",
                           "PhoneUpdateAuthenticationViewController", "UpdateManageMobileNumbersViewController",
                           "UpdateAddMobileNumberViewController", "UpdateMobileOtpVerificationViewController"}))
      << transcript_.str();
  expectSuccessEnd();
  // The new number is added once and its code is checked once, so the script's code is accepted
  // the first time.
  EXPECT_EQ(sentTo("/update/UpdatePhoneInfo/Add"), 1);
  EXPECT_EQ(sentTo("/update/UpdatePhoneInfo/ValidateOTP"), 1);
  // The code as typed (the default number 01012345678 holds its digits, so digits around it do not count).
  EXPECT_FALSE(std::regex_search(transcript_.str(), std::regex("(^|[^0-9])123456([^0-9]|$)"))) << transcript_.str();
}

// The name generator gives the instances the names "local" and "staging" in place of their
// indexes.
INSTANTIATE_TEST_SUITE_P(Environments, UpdateHostTest, ::testing::Values("local", "staging"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace talvex::host
