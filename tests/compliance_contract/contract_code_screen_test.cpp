// The contract's one-time-code screen on the manual clock against the in-process gateway: the
// resend countdown, code entry and its digits, and the popups that keep the screen.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/config/talvex_callback.h"
#include "TalvexFramework/core/localization/talvex_localizations.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/state/globales.h"
#include "TalvexFramework/networking/adapters/request_adapter.h"
#include "TalvexFramework/networking/adapters/response_adapter.h"
#include "TalvexFramework/networking/api/api_manager.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/compliance_contract/contract/low_risk_vek_contract_view_controller.h"
#include "TalvexFramework/steps/compliance_contract/contract/sign_contarct_mobile_otp_verification_view_controller.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "compliance_contract/contract_screen_support.h"
#include "platform/net/url_session.h"
#include "platform/ui/navigation_controller.h"
#include "support/local_gateway.h"
#include "uikit/uikit_test_support.h"

namespace talvex {
namespace {

using testing::ContractListener;

using nlohmann::json;
namespace ui = platform::ui;

class ContractCodeScreenTest : public ui::testing::UIKitTest {
 protected:
  // The session is registered before the screen is made. Setup then waits until the masked phone
  // number is shown and no request or loader remains, that is, until the first code has been sent.
  void SetUp() override {
    gateway_ = talvex::testing::startLocalGateway();
    ASSERT_TRUE(gateway_);
    talvex::testing::useScenario(*gateway_, R"({"requireToken": false, "routes": {}})");
    testing::startContractSession(listener_);
    screen_ = std::dynamic_pointer_cast<SignContarctMobileOtpVerificationViewController>(
        lowRiskVekSignContractStoryboard()->instantiateViewController("MobileOtpVerificationViewController"));
    ASSERT_TRUE(screen_);
    show(ui::UINavigationController::make(screen_));
    pumpUntil([&] { return phoneShown() == "+2010*****678" && idle(); });
  }
  // Teardown releases the screen and the window's root before resetting the run loop and the
  // registry, and it stops the gateway last.
  void TearDown() override {
    screen_.reset();
    window_->setRootViewController(nullptr);
    platform::dispatch::RunLoop::main().resetForTesting();
    DIContainer::shared().removeAll();
    Globales::shared().setTalvexInitModel(std::nullopt);
    talvex::testing::stopLocalGateway(gateway_);
  }

  void pumpUntil(const std::function<bool()>& condition) {
    // Fails the test if the condition doesn't hold within 20 seconds of running the main loop.
    ASSERT_TRUE(platform::dispatch::RunLoop::main().runUntil(condition, std::chrono::seconds(20)));
  }
  // One second at a time, as the countdown's timer fires.
  void seconds(int count) {
    // Stepping one second at a time lets each countdown tick fire on its own, rather than as a
    // single jump.
    for (int i = 0; i < count; ++i) advance(1);
  }
  // No request runs and the loader is gone.
  bool idle() {
    return !screen_->screenViewModel()->isRequestInFlight() && !screen_->activityIndicatorView()->superview();
  }
  std::string phoneShown() const {
    // The label is held weakly; a missing label or missing text reads as an empty string.
    auto label = screen_->phoneNumberLbl.lock();
    return label && label->text ? *label->text : std::string();
  }
  std::vector<json> bodies(const std::string& route) const {
    std::vector<json> out;
    for (const auto& request : gateway_->requests()) {
      // Bodies are parsed without exceptions, so a body that isn't JSON still counts, as a
      // discarded value.
      if (request.route == route) out.push_back(json::parse(request.body, nullptr, false));
    }
    return out;
  }
  std::size_t sends() const { return bodies("/LowRiskDigitalSignature/SendOtp").size(); }
  std::shared_ptr<CustomPopupVC> popup() const {
    // Returns null both when nothing is presented and when what is presented is not a
    // CustomPopupVC.
    return std::dynamic_pointer_cast<CustomPopupVC>(screen_->navigationController()->presentedViewController());
  }
  void type(const std::string& code) {
    auto field = screen_->otpField();
    // Tapping focuses the field only when it isn't focused already, and this happens before the
    // text goes in.
    if (!field->isFirstResponder()) {
      ASSERT_TRUE(field->tap());
    }
    ASSERT_TRUE(field->insertText(code));
  }
  void tapSubmitAndWait(std::size_t checks) {
    ASSERT_TRUE(screen_->submitButton.lock()->tap());
    pumpUntil([&] {
      // checks is the running total of validate requests, not this tap's requests alone, so the
      // second try passes 2.
      return bodies("/LowRiskDigitalSignature/ValidateOtpAndSignFile").size() == checks && popup() && idle();
    });
    advance(1);  // the popup's presentation has ended
  }

  std::unique_ptr<gateway::Gateway> gateway_;
  std::shared_ptr<ContractListener> listener_ = std::make_shared<ContractListener>();
  std::shared_ptr<SignContarctMobileOtpVerificationViewController> screen_;
};

TEST_F(ContractCodeScreenTest, TheResendLinkWaitsForTheCountdownAndARestartHidesItForAnother60Seconds) {
  // SetUp already sent one code, so the count starts at 1 and the link starts hidden.
  auto link = screen_->resendLbl.lock();
  EXPECT_EQ(sends(), 1u);
  EXPECT_TRUE(link->isHidden());
  screen_->resendAction();  // before the countdown has ended: nothing
  seconds(59);
  EXPECT_TRUE(link->isHidden());
  // At 59 of the 60 seconds, resending is still barred.
  EXPECT_FALSE(screen_->canResend);
  seconds(1);
  EXPECT_FALSE(link->isHidden());
  ASSERT_TRUE(link->tap());
  // The tap hides the link at once, before the second send reaches the gateway.
  EXPECT_TRUE(link->isHidden());
  pumpUntil([&] { return sends() == 2; });
  pump();  // the restart the resend asked for
  // After the second send the countdown is back at 60, and it takes another full 60 seconds for
  // the link to show.
  EXPECT_EQ(screen_->secondsLoadingView.lock()->secondsLbl()->text, "60");
  seconds(59);
  EXPECT_TRUE(link->isHidden());
  seconds(1);
  EXPECT_FALSE(link->isHidden());
  // Only the tap sent a code, making two sends in all.
  EXPECT_EQ(sends(), 2u);
}

TEST_F(ContractCodeScreenTest, TheFormMovesUpWhileTheKeyboardShows) {
  auto scroll = screen_->scrollView.lock();
  ASSERT_TRUE(scroll);
  ASSERT_TRUE(screen_->otpField()->tap());
  pumpUntil([&] {
    advance(1);
    // Advancing the clock inside the condition lets time pass while the keyboard animates: the
    // form is 30 points up while the keyboard shows, and back to 0 once the field resigns.
    return scroll->contentOffset().y == 30;
  });
  ASSERT_TRUE(screen_->otpField()->resignFirstResponder());
  pumpUntil([&] {
    advance(1);
    return scroll->contentOffset().y == 0;
  });
}

TEST_F(ContractCodeScreenTest, OnlySubmitSendsTheCompleteCodeInAsciiDigitsAndAWrongCodeKeepsTheScreen) {
  // Five Arabic-Indic digits, one short of a complete code.
  type("٠١٢٣٤");
  ASSERT_TRUE(screen_->submitButton.lock()->tap());  // incomplete: nothing is sent
  type("٥");
  // The sixth digit makes the code valid, yet a second later nothing has gone out: only the submit
  // tap sends.
  EXPECT_TRUE(screen_->isOtpValid);
  advance(1);
  EXPECT_TRUE(bodies("/LowRiskDigitalSignature/ValidateOtpAndSignFile").empty());
  tapSubmitAndWait(1);
  // The digits go out converted to ASCII, and by default the gateway refuses this code.
  EXPECT_EQ(bodies("/LowRiskDigitalSignature/ValidateOtpAndSignFile").front(), (json{{"otp", "012345"}}));
  auto wrong = popup();
  EXPECT_EQ(wrong->bodyText, "OTP Is Not Valid");
  // The popup's first button closes it, and the host hears no failure.
  ASSERT_TRUE(wrong->firstButton.lock()->tap());
  advance(1);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(listener_->failed, 0);
  EXPECT_EQ(screen_->otpField()->text, "٠١٢٣٤٥");  // the typed code stays for another try
}

TEST_F(ContractCodeScreenTest, AReplyThatDoesNotDecodeIsShownAndTheScreenStaysForAnotherTry) {
  // The first reply, an empty object, doesn't decode; the second carries status 0.
  talvex::testing::useScenario(*gateway_, R"({"requireToken": false, "routes": {
      "/LowRiskDigitalSignature/ValidateOtpAndSignFile": {"replies": [{"body": {}}, {"body": {"status": 0}}]}}})");
  type("123456");
  tapSubmitAndWait(1);
  auto shown = popup();
  // An undecodable reply shows "unExpectedError", and after the popup closes the host has still
  // heard nothing.
  EXPECT_EQ(shown->bodyText, "unExpectedError");
  ASSERT_TRUE(shown->firstButton.lock()->tap());
  advance(1);
  EXPECT_EQ(listener_->failed, 0);
  // The next try signs, whatever the status.
  tapSubmitAndWait(2);
  EXPECT_EQ(popup()->popupType, PopupType::success);
}

TEST(ContractCodeMessageTest, OnlyTheExactInvalidCodeTextsKeepTheScreen) {
  EXPECT_TRUE(isInvalidCodeMessage("OTP Is Not Valid"));
  EXPECT_TRUE(isInvalidCodeMessage("ان رمز التأكيد الذي تم ادخالة غير صحيح"));
  // Matching is exact: a change of case, a trailing space, another message or the empty string
  // does not keep the screen.
  for (const char* other : {"otp is not valid", "OTP Is Not Valid ", "OTP Is Expired", ""}) {
    EXPECT_FALSE(isInvalidCodeMessage(other)) << other;
  }
}

}  // namespace
}  // namespace talvex
