// The contract sections screen against the in-process gateway: the order of the sections and the
// segments that follow it, approve and download only once a file has opened, the whole contract and
// "sign", and the file on show deleted at each step.
#include <fstream>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/steps/compliance_contract/contract/sign_contarct_mobile_otp_verification_view_controller.h"
#include "compliance_contract/contract_screen_support.h"
#include "platform/foundation/app_home.h"
#include "platform/ui/document_picker_view_controller.h"
#include "platform/ui/internal/pdf_worker.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/web_view.h"
#include "support/local_gateway.h"
#include "support/test_environment.h"
#include "uikit/uikit_test_support.h"

namespace talvex {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;
namespace ui = platform::ui;

class ContractSectionsScreenTest : public ui::testing::UIKitTest {
 protected:
  void SetUp() override {
    gateway_ = talvex::testing::startLocalGateway();
    ASSERT_TRUE(gateway_);
    talvex::testing::useScenario(*gateway_, R"({"requireToken": false, "routes": {}})");
    talvex::testing::startContractSession(listener_);
  }
  void TearDown() override {
    screen_.reset();
    navigation_.reset();
    window_->setRootViewController(nullptr);
    platform::dispatch::RunLoop::main().resetForTesting();
    DIContainer::shared().removeAll();
    Globales::shared().setTalvexInitModel(std::nullopt);
    talvex::testing::stopLocalGateway(gateway_);
  }

  void open(std::string_view versionReply) {
    std::string scenario = R"({"requireToken": false, "routes": {"/SignContractRequest/GetVekSignContractVersion": )" +
                           std::string(versionReply) + "}}";
    talvex::testing::useScenario(*gateway_, scenario);
    screen_ = std::dynamic_pointer_cast<LowRiskVekContractViewController>(
        lowRiskVekSignContractStoryboard()->instantiateViewController("LowRiskVekContractViewController"));
    ASSERT_TRUE(screen_);
    navigation_ = ui::UINavigationController::make(screen_);
    show(navigation_);
    EXPECT_FALSE(confirm()->isEnabled());
    waitForFile();
  }
  // The screen presented from a host screen, as the framework is, with its first file open.
  std::shared_ptr<ui::UIViewController> openFromHost() {
    auto host = screen("host");
    show(host);
    screen_ = std::dynamic_pointer_cast<LowRiskVekContractViewController>(
        lowRiskVekSignContractStoryboard()->instantiateViewController("LowRiskVekContractViewController"));
    navigation_ = ui::UINavigationController::make(screen_);
    host->present(navigation_, false);
    waitForFile();
    return host;
  }
  void pumpUntil(const std::function<bool()>& condition) {
    ASSERT_TRUE(platform::dispatch::RunLoop::main().runUntil(condition, std::chrono::seconds(20)));
  }
  // Until the screen's request has ended and the file on show has opened.
  void waitForFile() {
    pumpUntil([&] {
      return !screen_->screenViewModel()->isRequestInFlight() && confirm()->isEnabled() &&
             !screen_->activityIndicatorView()->superview();
    });
  }
  std::shared_ptr<CustomButton> confirm() const { return screen_->confirmButton.lock(); }
  std::shared_ptr<ui::UISegmentedControl> segments() const { return screen_->pageSegmentController.lock(); }
  std::vector<std::string> sectionsAsked() const {
    std::vector<std::string> out;
    for (const auto& request : gateway_->requests()) {
      if (request.route != "/SignContractRequest/GetCurrentTextTemplate") continue;
      out.push_back(json::parse(request.body).value("currentText", std::string()));
    }
    return out;
  }
  std::size_t wholeRequests() const {
    std::size_t count = 0;
    for (const auto& request : gateway_->requests())
      count += request.route == "/SignContractRequest/GetSignContractFile";
    return count;
  }
  void approve() {
    ASSERT_TRUE(confirm()->tap());
    EXPECT_FALSE(confirm()->isEnabled());  // until the next file has opened
    waitForFile();
  }
  static fs::path document(const std::string& name) { return platform::foundation::documentsDirectory() / name; }

  std::unique_ptr<gateway::Gateway> gateway_;
  std::shared_ptr<testing::ContractListener> listener_ = std::make_shared<testing::ContractListener>();
  std::shared_ptr<LowRiskVekContractViewController> screen_;
  std::shared_ptr<ui::UINavigationController> navigation_;
};

TEST_F(ContractSectionsScreenTest, SectionsComeInTheOrderReceivedWithOneSegmentEachThenTheWholeContractAndSign) {
  open(R"({"body": {"contractID": 4, "contractVersionNumber": 9, "contractVersionDetailModel": [
      {"sectionOrder": 3, "signContractTextEnum": 1}, {"sectionOrder": 1, "signContractTextEnum": 1},
      {"sectionOrder": 2, "signContractTextEnum": 1}]}})");
  EXPECT_EQ(segments()->describeDetails(), R"(["1"] "2" "3" disabled)");
  EXPECT_EQ(screen_->webView.lock()->url(), document("VekContarct12Section3.pdf"));
  EXPECT_EQ(json::parse(gateway_->requests().back().body).value("contractVersionNumber", ""), "9");
  EXPECT_EQ(confirm()->currentTitle(), "Approve");

  approve();
  EXPECT_FALSE(fs::exists(document("VekContarct12Section3.pdf")));  // deleted by the approve
  EXPECT_EQ(segments()->selectedSegmentIndex(), 1);
  approve();
  EXPECT_EQ(segments()->selectedSegmentIndex(), 2);
  approve();
  EXPECT_EQ(sectionsAsked(), (std::vector<std::string>{"3", "1", "2"}));
  EXPECT_EQ(screen_->webView.lock()->url(), document("VekContarct12.pdf"));
  EXPECT_TRUE(segments()->isHidden());
  EXPECT_EQ(confirm()->currentTitle(), "Sign");

  ASSERT_TRUE(confirm()->tap());
  EXPECT_FALSE(fs::exists(document("VekContarct12.pdf")));
  EXPECT_TRUE(
      std::dynamic_pointer_cast<SignContarctMobileOtpVerificationViewController>(navigation_->topViewController()));
  advance(1);
  EXPECT_EQ(wholeRequests(), 1u);  // "sign" runs only the sign action
  EXPECT_EQ(listener_->failed + listener_->succeeded, 0);
}

TEST_F(ContractSectionsScreenTest, OneSectionGoesToTheWholeContractAtTheFirstApprove) {
  open(R"({"body": {"contractID": 4, "contractVersionNumber": 1, "contractVersionDetailModel": [
      {"sectionOrder": 5, "signContractTextEnum": 1}]}})");
  EXPECT_EQ(segments()->numberOfSegments(), 1u);
  approve();
  EXPECT_EQ(sectionsAsked(), (std::vector<std::string>{"5"}));
  EXPECT_EQ(confirm()->currentTitle(), "Sign");
}

TEST_F(ContractSectionsScreenTest, DownloadExportsACopyOfTheFileOnShowOnlyOnceItHasOpened) {
  open(R"({"body": {"contractID": 4, "contractVersionNumber": 1, "contractVersionDetailModel": [
      {"sectionOrder": 1, "signContractTextEnum": 1}, {"sectionOrder": 2, "signContractTextEnum": 1}]}})");
  auto download = screen_->downloadButton.lock();
  ASSERT_TRUE(download->tap());
  advance(1);
  auto picker = std::dynamic_pointer_cast<ui::UIDocumentPickerViewController>(navigation_->presentedViewController());
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->urls(), std::vector<fs::path>{document("VekContarct12Section1.pdf")});
  EXPECT_TRUE(picker->asCopy());
  EXPECT_TRUE(picker->shouldShowFileExtension);
  picker->cancel();
  advance(1);
  EXPECT_TRUE(fs::exists(document("VekContarct12Section1.pdf")));  // the file on show stays

  // While the next file loads, download does nothing.
  ASSERT_TRUE(confirm()->tap());
  EXPECT_FALSE(download->isEnabled());
  screen_->downloadFileSegment();
  EXPECT_EQ(navigation_->presentedViewController(), nullptr);
  waitForFile();
}

TEST_F(ContractSectionsScreenTest, ClosingTheFrameworkRemovesEveryContractFileOfTheSession) {
  auto host = openFromHost();
  ASSERT_TRUE(confirm()->tap());
  waitForFile();
  // The approved section's file is gone already; the one on show goes with the framework.
  EXPECT_TRUE(fs::exists(document("VekContarct12Section2.pdf")));
  host->dismiss(false);  // gone before the close returns
  EXPECT_FALSE(fs::exists(document("VekContarct12Section2.pdf")));
}

// A section whose document is still loading when the framework closes fails to open after the
// close (its file went with it); the closed screen then raises no popup, and nothing is printed,
// whether the applicant left with "Exit" or the host closed the framework.
TEST_F(ContractSectionsScreenTest, ADocumentThatFailsAfterTheCloseRaisesNoPopup) {
  const fs::path stuck = talvex::testing::appHome() / "stuck-reader";
  std::ofstream(stuck) << "#!/bin/sh\nexec sleep 600\n";
  fs::permissions(stuck, fs::perms::owner_all);
  const fs::path other = talvex::testing::appHome() / "other.pdf";
  std::ofstream(other) << "%PDF-1.4\n";
  for (const bool byExit : {true, false}) {
    SCOPED_TRACE(byExit ? "the applicant's exit" : "the host's close");
    talvex::testing::startContractSession(listener_);  // a session of its own
    auto host = openFromHost();
    // Another view's document holds the one reading queue, so the next section's document waits
    // behind it until after the close.
    ui::internal::setPdfReaderProgramForTesting(stuck);
    auto holder = std::make_shared<ui::WKWebView>();
    holder->loadFileURL(other, other);
    ASSERT_TRUE(confirm()->tap());
    auto view = screen_->webView.lock();
    pumpUntil([&] { return view->isLoading() && !screen_->activityIndicatorView()->superview(); });

    ::testing::internal::CaptureStdout();
    if (byExit) {
      EXPECT_TRUE(screen_->exitButton.lock()->tap());
    } else {
      host->dismiss(false);
    }
    EXPECT_FALSE(host->presentedViewController());
    holder->stopLoading();
    const bool reported = platform::dispatch::RunLoop::main().runUntil([&] { return !view->isLoading(); });
    advance(1);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    ui::internal::setPdfReaderProgramForTesting({});
    EXPECT_TRUE(reported) << "the section's load never ended";
    EXPECT_FALSE(navigation_->presentedViewController());
    EXPECT_EQ(printed, "");
    EXPECT_EQ(view->url(), document("VekContarct12Section1.pdf")) << "the second section never opened";
  }
  EXPECT_EQ(listener_->failed, 1) << "the exit's report alone";
}

}  // namespace
}  // namespace talvex
