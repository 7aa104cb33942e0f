// The example host walks the authentication mode with its shipped script against an in-process
// gateway: every check of the default level of trust, each screen once, to the success report;
// neither the password nor the codes nor the answer reach the transcript.
#include <algorithm>
#include <atomic>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexLite/capture_source.h"
#include "e2e/transcript_lines.h"
#include "examples/host/host_options.h"
#include "examples/host/host_run.h"
#include "gateway/routes/authentication_demo_applicant.h"
#include "platform/dispatch/run_loop.h"
#include "support/local_gateway.h"

namespace talvex::host {
namespace {

// The host's camera: a small grey face with a smile.
class GreyFace : public talvexlite::CaptureSource {
 public:
  // Card and passport pictures are refused with an error text; the face pair is the only shot this
  // camera gives.
  talvexlite::Shot<talvexlite::ImagePtr> takeCardPicture(talvexlite::CardSide) override {
    return std::unexpected("unused");
  }
  talvexlite::Shot<talvexlite::ImagePtr> takePassportPicture() override { return std::unexpected("unused"); }
  talvexlite::Shot<talvexlite::FacePictures> takeFacePictures() override {
    // A 4 by 4 picture takes 4 × 4 × 4 = 64 bytes, all of value 150; the same picture is handed
    // back as both face pictures.
    auto picture = platform::graphics::UIImage::make(4, 4, std::vector<std::uint8_t>(64, 150));
    return talvexlite::FacePictures{picture, picture, "file:///nowhere/livenses.mp4", 0.9};
  }
};

// The grey face is the process's capture source from SetUp until TearDown clears it, so it does
// not carry over into other tests.
class HostAuthenticationWalkTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    platform::dispatch::RunLoop::main().resetForTesting();
    talvexlite::setCaptureSource(std::make_shared<GreyFace>());
    gateway_ = talvex::testing::startLocalGateway();
    ASSERT_TRUE(gateway_);
  }
  void TearDown() override {
    platform::dispatch::RunLoop::main().resetForTesting();
    talvex::testing::stopLocalGateway(gateway_);
    talvexlite::setCaptureSource(nullptr);
  }

  std::unique_ptr<gateway::Gateway> gateway_;
  std::ostringstream transcript_, diagnostics_;
};

TEST_P(HostAuthenticationWalkTest, TheShippedScriptWalksEveryCheckToTheSuccessReport) {
  // Besides the shipped script, the run is given the level of trust lot-1 and the applicant
  // applicant-1, a JSON transcript and a 20 time-out.
  std::vector<std::string> flags{
      "--mode",         "authentication", "--level-of-trust", "lot-1",
      "--applicant-id", "applicant-1",    "--script",         TALVEX_HOST_SCRIPTS_DIR "/authentication.json",
      "--transcript",   "json",           "--timeout",        "20"};
  if (std::string(GetParam()) == "staging") flags.insert(flags.end(), {"--environment", "staging"});
  auto options = parseHostFlags(flags);
  ASSERT_TRUE(options) << options.error();
  EXPECT_EQ(runHost(*options, transcript_, diagnostics_), kExitSuccess) << diagnostics_.str() << transcript_.str();

  // Keeps only the raw screen lines, matched by their prefix; the JSON transcript writes event as
  // the first field, as the jsonLine checks show.
  std::vector<std::string> screens;
  for (const auto& line : transcriptLines(transcript_.str())) {
    if (line.starts_with(R"({"event":"screen")")) screens.push_back(line);
  }
  const std::vector<std::string> expected{
      "SplashViewController",
      "SameUDIDAuthenticationViewController",
      "NationalIDOrPassportExpirationAuthenticationViewController",
      "PasswordAuthenticationViewController",
      "PhoneAuthenticationViewController",
      "EmailAuthenticationViewController",
      "SecurityQuestionAuthenticationViewController",
      "LocationAuthenticationViewController",
      "CaptureViewController",
  };
  // Each expected screen must appear at least once, and neither order nor repeats are checked. The
  // quotes around the name stop it from matching inside a longer one, so CaptureViewController is
  // not found in a line naming, say, XCaptureViewController.
  for (const auto& name : expected) {
    EXPECT_TRUE(std::ranges::any_of(
        screens, [&](const std::string& line) { return line.find('"' + name + '"') != std::string::npos; }))
        << name << " was not shown:\n"
        << transcript_.str();
  }
  const std::string text = transcript_.str();
  EXPECT_NE(text.find(R"("name":"talvexDidSucceed")"), std::string::npos) << text;
  // The demo applicant's password, one-time code and answer must appear in neither the transcript
  // nor the diagnostics.
  for (const char* secret : {gateway::demo::kPassword, gateway::demo::kOneTimeCode, gateway::demo::kAnswer}) {
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    EXPECT_EQ(diagnostics_.str().find(secret), std::string::npos) << secret;
  }
}

// Each environment runs the same walk; staging adds --environment staging.
INSTANTIATE_TEST_SUITE_P(Environments, HostAuthenticationWalkTest, ::testing::Values("local", "staging"));

}  // namespace
}  // namespace talvex::host
