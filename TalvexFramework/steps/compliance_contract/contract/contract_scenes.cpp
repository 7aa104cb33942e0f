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

// The same names go into the screens' constructors in the scene factories below, so the nib and
// the screen stay paired.
constexpr const char* kContractNib = "LowRiskVekContractViewController";
constexpr const char* kOtpNib = "SignContarctMobileOtpVerificationViewController";

// The segments on top, the file's panel with the web view and the download button, then the
// approve and exit buttons.
std::vector<std::shared_ptr<ui::UIView>> contractNib(ui::UIResponder* owner) {
  using Screen = LowRiskVekContractViewController;
  // connect ties each made view to the screen's member, which the screen later locks, and returns
  // the view for layout here.
  const NibOutlets<Screen> outlets(owner);
  // Frames follow the screen width at load. On a 390-point screen, the segments and panel are 358
  // wide, and the buttons and web view are 342.
  const auto width = ui::UIScreen::bounds().size.width;
  auto root = nibRootView();
  auto segments =
      outlets.connect(&Screen::pageSegmentController,
                      named<ui::UISegmentedControl>("pageSegmentController", ui::CGRect{16, 56, width - 32, 32}));
  auto panel =
      outlets.connect(&Screen::fileInfoView, named<ui::UIView>("fileInfoView", ui::CGRect{16, 100, width - 32, 520}));
  auto web = outlets.connect(&Screen::webView, named<ui::WKWebView>("webView", ui::CGRect{8, 8, width - 48, 460}));
  // With a 390-point width, its x is 306 inside the panel, so it ends at 350, 8 points before the
  // panel's 358-point edge. It sits under the web view, which ends at y 468.
  auto download = outlets.connect(
      &Screen::downloadButton,
      named<ui::UIButton>("downloadButton", ui::UIButtonType::custom, ui::CGRect{width - 32 - 52, 472, 44, 44}));
  // The web view and download button are children of the panel, so their frames are measured from
  // the panel, not the root.
  panel->addSubview(web);
  panel->addSubview(download);
  auto confirm = outlets.connect(&Screen::confirmButton,
                                 named<CustomButton>("confirmButton", ui::CGRect{24, 690, width - 48, 48}));
  auto exit =
      outlets.connect(&Screen::exitButton, named<CustomButton>("exitButton", ui::CGRect{24, 750, width - 48, 48}));
  // The approve and exit buttons sit at fixed heights 690 and 750 of the root, below the panel,
  // which ends at y 620.
  addSubviews(*root, {segments, panel, confirm, exit});
  return {root};
}

// The number the code went to, the code field, the countdown with the resend link, then the
// confirm and cancel buttons.
std::vector<std::shared_ptr<ui::UIView>> otpNib(ui::UIResponder* owner) {
  using Screen = SignContarctMobileOtpVerificationViewController;
  const NibOutlets<Screen> outlets(owner);
  const auto width = ui::UIScreen::bounds().size.width;
  auto root = nibRootView();
  // The whole form goes inside this scroll view, not directly on the root.
  auto scroll = outlets.connect(&Screen::scrollView, formScrollView(*root));
  // Lets the scroll view grow and shrink with the root view.
  scroll->autoresizingMask = ui::flexibleWidth | ui::flexibleHeight;
  auto sent = outlets.connect(&Screen::messageSentLbl,
                              named<ui::UILabel>("messageSentLbl", ui::CGRect{24, 120, width - 48, 24}));
  auto phone = outlets.connect(&Screen::phoneNumberLbl,
                               named<ui::UILabel>("phoneNumberLbl", ui::CGRect{24, 150, width - 48, 24}));
  auto container = outlets.connect(&Screen::otpViewContainer,
                                   named<ui::UIView>("otpViewContainer", ui::CGRect{16, 200, width - 32, 90}));
  auto notReceived = outlets.connect(&Screen::otpNotReceivedLbl,
                                     named<ui::UILabel>("otpNotReceivedLbl", ui::CGRect{24, 310, width - 48, 40}));
  // Zero lines lets the not-received text wrap within its 40-point height.
  notReceived->numberOfLines = 0;
  // Not built with named, so its identifier, the outlet's name as with the other views, is set
  // just below.
  auto seconds = outlets.connect(&Screen::secondsLoadingView, SecondsLoadingView::make({24, 360, 40, 40}));
  seconds->accessibilityIdentifier = "secondsLoadingView";
  auto secondsText =
      outlets.connect(&Screen::secondsTxtLbl, named<ui::UILabel>("secondsTxtLbl", ui::CGRect{72, 368, 80, 24}));
  // Right-aligned: on a 390-point width it spans x 266 to 366, 24 points from the edge.
  auto resend = outlets.connect(&Screen::resendLbl, named<ui::UIButton>("resendLbl", ui::UIButtonType::custom,
                                                                        ui::CGRect{width - 124, 360, 100, 40}));
  auto submit =
      outlets.connect(&Screen::submitButton, named<CustomButton>("submitButton", ui::CGRect{24, 690, width - 48, 48}));
  auto cancel = outlets.connect(&Screen::cancelButton, named<ui::UIButton>("cancelButton", ui::UIButtonType::system,
                                                                           ui::CGRect{24, 750, width - 48, 48}));
  // Every field and button goes into the scroll view.
  addSubviews(*scroll, {sent, phone, container, notReceived, seconds, secondsText, resend, submit, cancel});
  return {root};
}

}  // namespace

// Registers both nibs, then both storyboard scenes. Each scene's factory builds its screen over
// the matching nib and reads the framework bundle again each time it is called.
void registerSignContarctScenes() {
  auto bundle = frameworkBundle();
  ui::UINib::registerNib(kContractNib, bundle.get(), ui::UINib::Factory(&contractNib));
  ui::UINib::registerNib(kOtpNib, bundle.get(), ui::UINib::Factory(&otpNib));
  // The contract screen, built over kContractNib.
  ui::UIStoryboard::registerScene(
      kLowRiskVekSignContractStoryboardName, bundle.get(), "LowRiskVekContractViewController",
      [] { return std::make_shared<LowRiskVekContractViewController>(std::string(kContractNib), frameworkBundle()); });
  // This scene identifier is the one signButtonAction checks with hasScene and then instantiates.
  ui::UIStoryboard::registerScene(kLowRiskVekSignContractStoryboardName, bundle.get(),
                                  "MobileOtpVerificationViewController", [] {
                                    return std::make_shared<SignContarctMobileOtpVerificationViewController>(
                                        std::string(kOtpNib), frameworkBundle());
                                  });
}

}  // namespace talvex
