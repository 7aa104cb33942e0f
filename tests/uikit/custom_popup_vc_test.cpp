/*
 * Exercises the popup view controller, mostly through a host screen from BaseScreenTest.
 * presentPopup makes and shows that host once per test, presents a popup built by
 * CustomPopupVC::make over it, and steps the clock once so the presentation finishes. Tests then
 * lock the popup's weakly held buttons, tap them, and check which action ran, whether the popup
 * left its presenter, and the colours, icon and body text it shows. The appearance and body-length
 * tests only load their popups with loadViewIfNeeded and never present them, so view setup alone
 * must produce what they check.
 */
#include "TalvexFramework/uikit/base/custom_popup_vc.h"

#include <gtest/gtest.h>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/uikit/base/internal/theme.h"
#include "platform/ui/hit_testing.h"
#include "platform/ui/visual_effect_view.h"
#include "uikit/base_screen_support.h"

namespace talvex::testing {
namespace {

namespace ui = platform::ui;

// presenter_ stays null until the first presentPopup call and is then reused for every later popup
// in the same test.
class CustomPopupTest : public BaseScreenTest {
 protected:
  std::shared_ptr<CustomPopupVC> presentPopup(CustomPopupVC::Arguments arguments) {
    // The host is made and shown only once, so a second popup in one test, as in the close-button
    // test, is presented over the same screen the window went back to.
    if (!presenter_) {
      presenter_ = screen("host");
      show(presenter_);
    }
    auto made = CustomPopupVC::make(std::move(arguments));
    CustomPopupVC::presentOver(*presenter_, made);
    advance(1);  // the popup has come in
    return made;
  }
  // The returned action only counts its runs. It captures the counter by reference, so the counter
  // must outlive every tap; here it lives in the test body.
  CustomPopupVC::Action count(int& runs) {
    return [&runs](ui::UIViewController&) { ++runs; };
  }
};

// One rule row: whether an action is passed, the title (nullopt for none), and whether the second
// button should be visible as a result.
struct SecondButtonCase {
  std::string name;
  bool hasAction;
  std::optional<std::string> title;
  bool shown;
};

class SecondButtonTest : public CustomPopupTest, public ::testing::WithParamInterface<SecondButtonCase> {};

// The second button always exists, because the weak reference must lock. It is visible only when
// both a title and an action are given. When it is hidden, touchBlocker must name something in the
// way, so no real touch can run the action.
TEST_P(SecondButtonTest, ShowsOnlyWithBothTitleAndAction) {
  const auto& c = GetParam();
  int runs = 0;
  auto popup = presentPopup({.firstButtonAction = nullptr,
                             .secondButtonAction = c.hasAction ? count(runs) : nullptr,
                             .firstButtonTitle = "OK",
                             .secondButtonTitle = c.title,
                             .bodyText = "body",
                             .popupType = PopupType::warning,
                             .hasCloseButton = false});
  auto second = popup->secondButton.lock();
  ASSERT_TRUE(second);
  EXPECT_EQ(!second->isHidden(), c.shown);
  if (c.shown) {
    EXPECT_TRUE(second->tap());
  } else {
    EXPECT_TRUE(ui::touchBlocker(*second)) << "a hidden button cannot be tapped";
  }
  // titleOnly passes no action at all, so runs stays 0 there. In the shown case the tap ran the
  // counting action exactly once.
  EXPECT_EQ(runs, c.shown ? 1 : 0);
  if (c.shown) {
    EXPECT_EQ(second->currentTitle(), c.title);
    EXPECT_EQ(second->layer().borderColor, warningColor());
    EXPECT_EQ(second->titleColor(ui::UIControlState::normal), warningColor());
    EXPECT_EQ(second->tintColor(), warningColor());
    // This is checked without advancing the clock, so the popup is already off its host when tap
    // returns.
    EXPECT_EQ(popup->presentingViewController(), nullptr) << "the second button closes the popup";
  }
}

// The naming lambda takes each case's name, so instances are reported as
// Rules/SecondButtonTest.ShowsOnlyWithBothTitleAndAction/titleOnly and so on.
INSTANTIATE_TEST_SUITE_P(Rules, SecondButtonTest,
                         ::testing::Values(SecondButtonCase{"titleOnly", false, "Cancel", false},
                                           SecondButtonCase{"actionOnly", true, std::nullopt, false},
                                           SecondButtonCase{"both", true, "Cancel", true}),
                         [](const auto& info) { return info.param.name; });

// The action records the sender it got and whether that sender had already lost its presenter.
// This shows that dismissal starts before the action runs, and that the action receives the popup
// itself.
TEST_F(CustomPopupTest, MainButtonClosesThePopupThenRunsItsActionOnceWithThePopup) {
  int runs = 0;
  ui::UIViewController* received = nullptr;
  bool closedFirst = false;
  auto popup = presentPopup({.firstButtonAction =
                                 [&](ui::UIViewController& sender) {
                                   ++runs;
                                   received = &sender;
                                   closedFirst = sender.presentingViewController() == nullptr;
                                 },
                             .firstButtonTitle = "Done",
                             .bodyText = "done",
                             .popupType = PopupType::success,
                             .hasCloseButton = true});
  // presentPopup's single clock step was enough for the popup to become the top controller before
  // any tap.
  EXPECT_EQ(window_->topViewController(), popup);
  ASSERT_TRUE(popup->firstButton.lock()->tap());
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(received, popup.get());
  EXPECT_TRUE(closedFirst);
  // One more step lets the dismissal finish. runs staying at 1 shows that finishing does not run
  // the action a second time.
  advance(1);
  EXPECT_EQ(window_->topViewController(), presenter_);
  EXPECT_EQ(runs, 1);
}

// Both actions count into the same counter, so a run of either one from the close button would
// show up as a nonzero count.
TEST_F(CustomPopupTest, CloseRunsNoActionAndIsHiddenWithoutTheFlag) {
  int runs = 0;
  auto popup = presentPopup({.firstButtonAction = count(runs),
                             .secondButtonAction = count(runs),
                             .firstButtonTitle = "A",
                             .secondButtonTitle = "B",
                             .bodyText = "x",
                             .popupType = PopupType::error,
                             .hasCloseButton = true});
  auto close = popup->closeButton.lock();
  EXPECT_FALSE(close->isHidden());
  ASSERT_TRUE(close->tap());
  advance(1);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(window_->topViewController(), presenter_);

  // presenter_ is already set, so this popup reuses the host the first popup was dismissed from.
  auto plain = presentPopup({.firstButtonAction = count(runs),
                             .firstButtonTitle = "A",
                             .bodyText = "x",
                             .popupType = PopupType::error,
                             .hasCloseButton = false});
  EXPECT_TRUE(plain->closeButton.lock()->isHidden());
}

// accent is a function pointer, so each expected colour is read from the theme only when its case
// is checked.
struct LookCase {
  PopupType type;
  std::string icon;
  ui::UIColor (*accent)();
};

TEST_F(CustomPopupTest, TypeSetsIconAndAFilledMainButtonInTheAccentColour) {
  for (const auto& c :
       {LookCase{PopupType::success, "successIcon", successColor}, LookCase{PopupType::error, "errorIcon", errorColor},
        LookCase{PopupType::warning, "alertIcon", warningColor}}) {
    SCOPED_TRACE(c.icon);
    EXPECT_EQ(popupIconName(c.type), c.icon);
    auto popup = CustomPopupVC::make({.firstButtonAction = nullptr,
                                      .firstButtonTitle = "Go",
                                      .bodyText = "successfulRegistration",
                                      .popupType = c.type,
                                      .hasCloseButton = false});
    popup->loadViewIfNeeded();
    auto first = popup->firstButton.lock();
    EXPECT_EQ(first->backgroundColor, c.accent());
    EXPECT_EQ(first->tintColor(), appWhite());
    EXPECT_EQ(first->currentTitle(), "Go");
    // The expected image is looked up in the framework bundle by the same name. The check below
    // demands that both images are absent or both present with equal pixels, so it holds whether
    // or not the bundle has the asset.
    auto expected = ui::UIImage::named(c.icon, frameworkBundle().get());
    auto icon = popup->popupImageView.lock()->image;
    ASSERT_EQ(icon != nullptr, expected != nullptr);
    if (icon) {
      EXPECT_EQ(icon->pixels(), expected->pixels());
    }
    EXPECT_EQ(popup->bodyTextLbl.lock()->textColor, primaryColor());
    EXPECT_EQ(popup->contenetView.lock()->backgroundColor, appBackgroundColor());
    EXPECT_EQ(popup->bodyTextLbl.lock()->text, localized("successfulRegistration"));
    // The key must have an English text that differs from the key. Otherwise the check above would
    // pass for a key that is simply shown unchanged.
    EXPECT_NE(popup->bodyTextLbl.lock()->text, "successfulRegistration");
    ASSERT_FALSE(popup->backgroundView->subviews().empty());
    // Only the last subview is checked, so the blur view must sit above any other background
    // subviews.
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::UIVisualEffectView>(popup->backgroundView->subviews().back()));
  }
}

TEST_F(CustomPopupTest, BodyThatIsNoKeyShowsAsItIs) {
  auto popup = presentPopup({.firstButtonAction = nullptr,
                             .firstButtonTitle = "OK",
                             .bodyText = "thisKeyIsInNoTable",
                             .popupType = PopupType::error,
                             .hasCloseButton = false});
  EXPECT_EQ(popup->bodyTextLbl.lock()->text, "thisKeyIsInNoTable");
}

// A gateway's message may be tens of kilobytes: the card shows its first characters and "…"; a
// text that fits, and a key with its text, show whole.
TEST_F(CustomPopupTest, AMessageLongerThanTheCardShowsIsCut) {
  // Pinning the constant to 500 ties every expected string below to a known count; a change to the
  // constant fails here first.
  constexpr std::size_t kMaximum = CustomPopupVC::kMaximumBodyTextLength;
  ASSERT_EQ(kMaximum, 500u);
  auto repeated = [](std::string_view character, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += character;
    return text;
  };
  const std::string decomposed = "e\u0301";  // one character of two code points
  // The cut counts user-perceived characters, not bytes or code points. 500 'a' stay whole, while
  // 501 become 500 plus "…". 60,000 Arabic letters, two UTF-8 bytes each, keep 500 letters. 503
  // "e" plus combining accent keep 500 such pairs, which is 1000 code points. 500 pairs, 1500
  // bytes, are not cut at all.
  const struct {
    const char* name;
    std::string body;
    std::string shown;
  } cases[] = {
      {"a key", "successfulRegistration", localized("successfulRegistration")},
      {"a text at the maximum", repeated("a", kMaximum), repeated("a", kMaximum)},
      {"one character more", repeated("a", kMaximum + 1), repeated("a", kMaximum) + "…"},
      {"Arabic past the maximum", repeated("م", 60'000), repeated("م", kMaximum) + "…"},
      {"characters of several code points", repeated(decomposed, kMaximum + 3), repeated(decomposed, kMaximum) + "…"},
      {"a text at the maximum in bytes, not characters", repeated(decomposed, kMaximum),
       repeated(decomposed, kMaximum)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto popup = CustomPopupVC::make({.firstButtonAction = nullptr,
                                      .firstButtonTitle = "OK",
                                      .bodyText = c.body,
                                      .popupType = PopupType::error,
                                      .hasCloseButton = false});
    popup->loadViewIfNeeded();
    EXPECT_EQ(popup->bodyTextLbl.lock()->text, c.shown);
    // Reading bodyText through localized gives the label's text: a key resolves to its text, and a
    // cut text is no key, so it passes through unchanged.
    EXPECT_EQ(localized(popup->bodyText), c.shown) << "what a transcript of the popup shows";
  }
}

}  // namespace
}  // namespace talvex::testing
