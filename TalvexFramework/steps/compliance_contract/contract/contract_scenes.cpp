// The scenes of "LowrRiskVekSignContarctStoryBoard" and the nibs of their views.
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/steps/compliance_contract/contract/low_risk_vek_contract_view_controller.h"
#include "TalvexFramework/steps/compliance_contract/contract/sign_contarct_mobile_otp_verification_view_controller.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/ui/nib.h"
#include "platform/ui/screen.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/storyboard.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

constexpr const char* kContractNib = "LowRiskVekContractViewController";
constexpr const char* kOtpNib = "SignContarctMobileOtpVerificationViewController";

// The segments on top, the file's panel with the web view and the download button, then the
// approve and exit buttons.
std::vector<std::shared_ptr<ui::UIView>> contractNib(ui::UIResponder* owner) {
  const auto screen = ui::UIScreen::bounds();
  const auto width = screen.size.width;
  auto root = named<ui::UIView>("view", screen);
  auto segments = named<ui::UISegmentedControl>("pageSegmentController", ui::CGRect{16, 56, width - 32, 32});
  auto panel = named<ui::UIView>("fileInfoView", ui::CGRect{16, 100, width - 32, 520});
  auto web = named<ui::WKWebView>("webView", ui::CGRect{8, 8, width - 48, 460});
  auto download =
      named<ui::UIButton>("downloadButton", ui::UIButtonType::custom, ui::CGRect{width - 32 - 52, 472, 44, 44});
  panel->addSubview(web);
  panel->addSubview(download);
  auto confirm = named<CustomButton>("confirmButton", ui::CGRect{24, 690, width - 48, 48});
  auto exit = named<CustomButton>("exitButton", ui::CGRect{24, 750, width - 48, 48});
  addSubviews(*root, {segments, panel, confirm, exit});
  if (auto contract = dynamic_cast<LowRiskVekContractViewController*>(owner)) {
    contract->webView = web;
    contract->fileInfoView = panel;
    contract->pageSegmentController = segments;
    contract->downloadButton = download;
    contract->confirmButton = confirm;
    contract->exitButton = exit;
  }
  return {root};
}

// The number the code went to, the code field, the countdown with the resend link, then the
// confirm and cancel buttons.
std::vector<std::shared_ptr<ui::UIView>> otpNib(ui::UIResponder* owner) {
  const auto screen = ui::UIScreen::bounds();
  const auto width = screen.size.width;
  auto root = named<ui::UIView>("view", screen);
  auto scroll = named<ui::UIScrollView>("scrollView", screen);
  scroll->autoresizingMask = ui::flexibleWidth | ui::flexibleHeight;
  auto sent = named<ui::UILabel>("messageSentLbl", ui::CGRect{24, 120, width - 48, 24});
  auto phone = named<ui::UILabel>("phoneNumberLbl", ui::CGRect{24, 150, width - 48, 24});
  auto container = named<ui::UIView>("otpViewContainer", ui::CGRect{16, 200, width - 32, 90});
  auto notReceived = named<ui::UILabel>("otpNotReceivedLbl", ui::CGRect{24, 310, width - 48, 40});
  notReceived->numberOfLines = 0;
  auto seconds = SecondsLoadingView::make({24, 360, 40, 40});
  seconds->accessibilityIdentifier = "secondsLoadingView";
  auto secondsText = named<ui::UILabel>("secondsTxtLbl", ui::CGRect{72, 368, 80, 24});
  auto resend = named<ui::UIButton>("resendLbl", ui::UIButtonType::custom, ui::CGRect{width - 124, 360, 100, 40});
  auto submit = named<CustomButton>("submitButton", ui::CGRect{24, 690, width - 48, 48});
  auto cancel = named<ui::UIButton>("cancelButton", ui::UIButtonType::system, ui::CGRect{24, 750, width - 48, 48});
  addSubviews(*scroll, {sent, phone, container, notReceived, seconds, secondsText, resend, submit, cancel});
  root->addSubview(scroll);
  if (auto otp = dynamic_cast<SignContarctMobileOtpVerificationViewController*>(owner)) {
    otp->phoneNumberLbl = phone;
    otp->submitButton = submit;
    otp->messageSentLbl = sent;
    otp->otpNotReceivedLbl = notReceived;
    otp->scrollView = scroll;
    otp->otpViewContainer = container;
    otp->secondsLoadingView = seconds;
    otp->secondsTxtLbl = secondsText;
    otp->resendLbl = resend;
    otp->cancelButton = cancel;
  }
  return {root};
}

}  // namespace

void registerSignContarctScenes() {
  auto bundle = frameworkBundle();
  ui::UINib::registerNib(kContractNib, bundle.get(), ui::UINib::Factory(&contractNib));
  ui::UINib::registerNib(kOtpNib, bundle.get(), ui::UINib::Factory(&otpNib));
  ui::UIStoryboard::registerScene(
      kLowRiskVekSignContractStoryboardName, bundle.get(), "LowRiskVekContractViewController",
      [] { return std::make_shared<LowRiskVekContractViewController>(std::string(kContractNib), frameworkBundle()); });
  ui::UIStoryboard::registerScene(kLowRiskVekSignContractStoryboardName, bundle.get(),
                                  "MobileOtpVerificationViewController", [] {
                                    return std::make_shared<SignContarctMobileOtpVerificationViewController>(
                                        std::string(kOtpNib), frameworkBundle());
                                  });
}

}  // namespace talvex
