/*
 * Exercises the scan error overlay that a base screen hands out. It covers the overlay's frame
 * over the screen, the button titles and rescan visibility set by configure, the text cut to the
 * popup's limit, handler taps, and reuse after removal. Fields such as text, hasRescan,
 * secondButtonTitle and errorType take effect only on the next configure() call, so each test sets
 * them first and then configures. It also checks the image names chosen for each error type, the
 * colour of an activity indicator decoded from an interface file, and that initializers meant for
 * the other way of building stop the program.
 */
#include "TalvexFramework/uikit/base/scan_error_view.h"

#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/uikit/base/internal/theme.h"
#include "TalvexFramework/uikit/base/shown_message.h"
#include "TalvexFramework/uikit/base/talvex_activity_indicator.h"
#include "platform/ui/nib.h"
#include "uikit/base_screen_support.h"

namespace talvex::testing {
namespace {

namespace ui = platform::ui;

using ScanErrorViewTest = BaseScreenTest;

TEST_F(ScanErrorViewTest, DefaultsShowExitAndRescanAndHidingRescanLasts) {
  auto screen = std::make_shared<Screen>();
  presentFramework(screen);
  auto overlay = screen->scanErrorView();
  // The overlay covers the screen's whole view, and its blur covers the whole overlay.
  EXPECT_EQ(overlay->frame(), screen->view()->bounds());
  EXPECT_EQ(overlay->blurView()->frame(), overlay->bounds());
  overlay->text = "Blurry image";
  overlay->configure();
  EXPECT_EQ(overlay->exitButton.lock()->currentTitle(), localized("exit"));
  EXPECT_EQ(overlay->rescanButton.lock()->currentTitle(), localized("rescan"));
  EXPECT_EQ(overlay->textLbl.lock()->text, "Blurry image") << "shown as given";
  EXPECT_FALSE(overlay->rescanButton.lock()->isHidden());

  overlay->hasRescan = false;
  // With rescan hidden, the remaining button takes the second title.
  overlay->secondButtonTitle = localized("cancel");
  overlay->configure();
  EXPECT_TRUE(overlay->rescanButton.lock()->isHidden());
  EXPECT_EQ(overlay->exitButton.lock()->currentTitle(), localized("cancel"));
  overlay->hasRescan = true;
  overlay->configure();
  // Once hidden by configure, the rescan button stays hidden even after hasRescan is set back to
  // true.
  EXPECT_TRUE(overlay->rescanButton.lock()->isHidden()) << "never shown again";
}

// A gateway's refusal may carry a message of many kilobytes: the overlay cuts it as the popup does.
TEST_F(ScanErrorViewTest, AnErrorTextLongerThanAPopupShowsIsCutThere) {
  auto screen = std::make_shared<Screen>();
  presentFramework(screen);
  auto overlay = screen->scanErrorView();
  // A text of exactly the limit is shown whole.
  const std::string fits(kMaximumShownMessageLength, 'x');
  // Worked cases: the limit length is unchanged, two characters over is cut to the limit plus "…",
  // and two million characters gives the same cut.
  for (const auto& [text, shown] : {std::pair{fits, fits}, std::pair{fits + "yz", fits + "…"},
                                    std::pair{std::string(2'000'000, 'x'), fits + "…"}}) {
    overlay->text = text;
    overlay->configure();
    EXPECT_EQ(overlay->textLbl.lock()->text, shown) << text.size() << " characters";
  }
  // No text leaves the label with no text, not an empty string.
  overlay->text = std::nullopt;
  overlay->configure();
  EXPECT_EQ(overlay->textLbl.lock()->text, std::nullopt);
}

TEST_F(ScanErrorViewTest, ButtonsRunTheirHandlersAndASecondErrorReusesTheOverlay) {
  auto screen = std::make_shared<Screen>();
  presentFramework(screen);
  auto overlay = screen->scanErrorView();
  screen->view()->addSubview(overlay);
  // tap() reports true though no handler is set yet, and nothing runs.
  ASSERT_TRUE(overlay->exitButton.lock()->tap()) << "a tap without a handler is ignored";
  int exits = 0, rescans = 0;
  overlay->onExit = [&] { ++exits; };
  overlay->onRescan = [&] { ++rescans; };
  overlay->text = "first";
  overlay->configure();
  overlay->rescanButton.lock()->tap();
  overlay->exitButton.lock()->tap();
  EXPECT_EQ(rescans, 1);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(overlay->superview(), screen->view()) << "the overlay does not remove itself";

  overlay->removeFromSuperview();
  overlay->text = "second";
  overlay->configure();
  // The screen hands back the same overlay after removal, and configure refreshes its text.
  EXPECT_EQ(screen->scanErrorView(), overlay);
  EXPECT_EQ(overlay->textLbl.lock()->text, "second");
}

TEST_F(ScanErrorViewTest, ErrorTypeChoosesThreeImagesTintedPrimary) {
  EXPECT_EQ(scanErrorImageBaseName(ScanErrorType::nationalId), "nationalIdScanErrorImage");
  EXPECT_EQ(scanErrorImageBaseName(ScanErrorType::faceRecognition), "faceRecognitionCaptureError");
  // Built with make(), without a screen, to check the images alone.
  auto overlay = ScanErrorView::make();
  overlay->errorType = ScanErrorType::passport;
  overlay->configure();
  auto picture = overlay->imageView.lock();
  ASSERT_TRUE(picture);
  const auto* bundle = frameworkBundle().get();
  for (const auto& [image, name] : {std::pair{picture->firstImage(), "passportScanErrorImage1"},
                                    std::pair{picture->secondImage(), "passportScanErrorImage2"},
                                    std::pair{picture->thirdImage(), "passportScanErrorImage3"}}) {
    SCOPED_TRACE(name);
    auto expected = ui::UIImage::named(name, bundle);
    // The image and the bundle lookup must both exist or both be missing; pixels are compared only
    // when they exist.
    ASSERT_EQ(image != nullptr, expected != nullptr);
    if (image) {
      EXPECT_EQ(image->pixels(), expected->pixels());
    }
  }
  EXPECT_EQ(picture->tintColor(), primaryColor());
}

TEST_F(ScanErrorViewTest, ActivityIndicatorFromAnInterfaceFileTakesThePrimaryColour) {
  std::shared_ptr<TalvexActivityIndicator> spinner;
  // The registered decoder builds the indicator through its coder initializer and keeps it for the
  // check.
  ui::UINib::registerNib("ActivityIndicatorTestNib", nullptr, [&](ui::UIResponder*, const ui::NSCoder& coder) {
    spinner = std::make_shared<TalvexActivityIndicator>(coder);
    return std::vector<std::shared_ptr<ui::UIView>>{spinner};
  });
  ui::loadNibNamed("ActivityIndicatorTestNib", nullptr, nullptr);
  ASSERT_TRUE(spinner);
  EXPECT_EQ(spinner->color, primaryColor());
}

TEST(ScanErrorViewDeathTest, ViewsMeantForOneWayOfBuildingStopTheOther) {
  // Frame and style construction must stop the program with these messages.
  EXPECT_DEATH((void)TalvexActivityIndicator(ui::CGRect{}), "unimplemented initializer 'init\\(frame:\\)'");
  EXPECT_DEATH((void)TalvexActivityIndicator(ui::UIActivityIndicatorViewStyle::large), "init\\(style:\\)");
  // Decoding a ScanErrorView from a nib goes through init(coder:), which must stop the program.
  ui::UINib::registerNib("ScanErrorViewDecodeTestNib", nullptr, [](ui::UIResponder*, const ui::NSCoder& coder) {
    return std::vector<std::shared_ptr<ui::UIView>>{std::make_shared<ScanErrorView>(coder)};
  });
  EXPECT_DEATH(ui::loadNibNamed("ScanErrorViewDecodeTestNib", nullptr, nullptr),
               "init\\(coder:\\) has not been implemented");
}

}  // namespace
}  // namespace talvex::testing
