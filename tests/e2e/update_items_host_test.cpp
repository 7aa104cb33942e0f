// The shipped update scripts for the national-ID and the location items, played by the example
// host against the in-process gateway, in the local and the staging environment: from the hub
// through the item's gate (the face for the national ID, the password for the location) to the
// update success popup, whose "Exit" reports success.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "TalvexLite/capture_source.h"
#include "e2e/transcript_lines.h"
#include "examples/host/host_run.h"
#include "gateway/gateway.h"
#include "platform/dispatch/run_loop.h"
#include "support/local_gateway.h"
#include "support/test_environment.h"

namespace talvex::host {
namespace {

namespace fs = std::filesystem;

class UpdateItemsHostTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    platform::dispatch::RunLoop::main().resetForTesting();
    gateway_ = talvex::testing::startLocalGateway();
    ASSERT_TRUE(gateway_);
  }
  void TearDown() override {
    talvexlite::setCaptureSource(nullptr);
    platform::dispatch::RunLoop::main().resetForTesting();
    talvex::testing::stopLocalGateway(gateway_);
  }

  // Plays the shipped script `name` in update mode for the one item `item`.
  int play(const std::string& name, const std::string& item) {
    const fs::path scripts = TALVEX_HOST_SCRIPTS_DIR;
    std::vector<std::string> flags{"--mode",         "update",
                                   "--applicant-id", "applicant-1",
                                   "--update-steps", item,
                                   "--script",       (scripts / name).string(),
                                   "--capture-dir",  (scripts.parent_path() / "captures").string(),
                                   "--transcript",   "json",
                                   "--timeout",      "20"};
    if (std::string(GetParam()) == "staging") flags.insert(flags.end(), {"--environment", "staging"});
    auto options = parseHostFlags(flags);
    EXPECT_TRUE(options) << options.error();
    return runHost(*options, transcript_, diagnostics_);
  }
  // The routes below "/update/" that were called, in order.
  std::vector<std::string> updateRoutes() const {
    std::vector<std::string> seen;
    for (const auto& request : gateway_->requests()) {
      if (request.route.starts_with("/update/")) seen.push_back(request.route);
    }
    return seen;
  }
  // The transcript ends with the success report and the framework's dismissal.
  void expectSuccessAtTheEnd() {
    auto lines = transcriptLines(transcript_.str());
    ASSERT_GE(lines.size(), 2u) << transcript_.str();
    EXPECT_NE(lines[lines.size() - 2].find("talvexDidSucceed"), std::string::npos) << transcript_.str();
    EXPECT_NE(lines.back().find("dismissed"), std::string::npos) << transcript_.str();
    EXPECT_EQ(transcript_.str().find("talvexDidFail"), std::string::npos);
  }

  std::unique_ptr<gateway::Gateway> gateway_;
  std::ostringstream transcript_, diagnostics_;
};

TEST_P(UpdateItemsHostTest, TheNationalIdScriptEndsInSuccess) {
  EXPECT_EQ(play("update_national_id.json", "1"), kExitSuccess) << diagnostics_.str() << transcript_.str();
  expectSuccessAtTheEnd();
  EXPECT_EQ(
      updateRoutes(),
      (std::vector<std::string>{
          "/update/UpdateRequest/GetCurrentRequestSteps", "/update/UpdateRequest/Initialize/1",
          "/update/UpdateRequest/GetUpdateVerificationMethod", "/update/UserFaceUpdateAuthentication/CheckUserFace",
          "/update/UpdateNationalId/UploadFrontImage", "/update/UpdateNationalId/ApproveFrontImage",
          "/update/UpdateNationalId/UploadBackImage", "/update/UpdateNationalId/ApproveBackImage"}));
}

TEST_P(UpdateItemsHostTest, TheLocationScriptEndsInSuccess) {
  EXPECT_EQ(play("update_location.json", "6"), kExitSuccess) << diagnostics_.str() << transcript_.str();
  expectSuccessAtTheEnd();
  EXPECT_EQ(updateRoutes(),
            (std::vector<std::string>{
                "/update/UpdateRequest/GetCurrentRequestSteps", "/update/UpdateRequest/Initialize/6",
                "/update/UpdateRequest/GetUpdateVerificationMethod",
                "/update/PasswordUpdateAuthentication/VerifyPassword", "/update/UpdateLocationInfo/Update"}));
}

INSTANTIATE_TEST_SUITE_P(Environments, UpdateItemsHostTest, ::testing::Values("local", "staging"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace talvex::host
