// The tutorial pages: one page per card over the tinted background, skip on every page, done on
// the last one, both calling onDone, laid out in the session language's direction.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/uikit/tutorial/onboarding_view.h"
#include "platform/ui/declarative/hosting_controller.h"
#include "platform/ui/declarative/queries.h"
#include "platform/ui/page_control.h"
#include "theme_session.h"
#include "uikit_test_support.h"

namespace talvex {
namespace {

namespace declarative = platform::ui::declarative;
using declarative::SwipeDirection;
using platform::ui::toolkit::Color;

// Only the image name and text matter to the pages; the storyboard and string values stay empty.
StepTypeModel card(const std::string& imagePath, const std::string& text) {
  return {.storyBoardName = "", .stringValue = "", .imagePath = imagePath, .text = text};
}

class TutorialPagesTest : public platform::ui::testing::UIKitTest {
 protected:
  // The pages set the page-dot colours on the shared appearance, so it is reset before and after
  // each test to keep tests apart.
  TutorialPagesTest() { platform::ui::UIPageControl::appearance().resetForTesting(); }
  ~TutorialPagesTest() override { platform::ui::UIPageControl::appearance().resetForTesting(); }

  std::shared_ptr<declarative::UIHostingController> showPages(std::vector<StepTypeModel> cards) {
    // onDone counts its calls in doneCalls_, which the tests compare after skip and done taps.
    auto host = std::make_shared<declarative::UIHostingController>(
        std::make_shared<OnboardingView>(std::move(cards), [this] { ++doneCalls_; }));
    // Shown and pumped so the declarative tree is built before the test queries it.
    show(host);
    pump();
    return host;
  }

  static std::vector<StepTypeModel> threeCards() {
    return {card("personalIdStepImage", "intro1"), card("phoneOtpStepImage", "intro3"),
            card("passwordStepImage", "intro5")};
  }

  int doneCalls_ = 0;
};

TEST_F(TutorialPagesTest, WithoutCardsOnlySkipIsShownAndCallsOnDone) {
  testing::ThemeSession session;
  // With no cards there is no page to show, so no dots, no visible page, no done button and no
  // page to swipe to; skip still works.
  auto host = showPages({});
  const auto pager = host->find("tabView");
  ASSERT_TRUE(pager);
  EXPECT_TRUE(pager->children.empty());
  EXPECT_FALSE(declarative::showsPageDots(*pager));
  EXPECT_EQ(host->visiblePage(), std::nullopt);
  EXPECT_FALSE(host->isShown("doneButton"));
  EXPECT_FALSE(host->swipe(SwipeDirection::left));
  EXPECT_TRUE(host->tap("skipButton"));
  EXPECT_EQ(doneCalls_, 1);
}

TEST_F(TutorialPagesTest, OneCardShowsDoneAtOnceWithoutDots) {
  testing::ThemeSession session;
  // A single card is already the last page, so done shows at once, and one page gets no dots.
  auto host = showPages({card("personalIdStepImage", "intro1")});
  EXPECT_FALSE(declarative::showsPageDots(*host->find("tabView")));
  EXPECT_TRUE(host->isShown("doneButton"));
  EXPECT_TRUE(host->isShown("skipButton"));
  // Both button titles come from the current table.
  EXPECT_EQ(host->find("doneButton")->text, localized("done"));
  EXPECT_EQ(host->find("skipButton")->text, localized("skip"));
}

TEST_F(TutorialPagesTest, DoneFollowsTheLastPageAndEachTapCallsOnDoneOnce) {
  testing::ThemeSession session;
  // Three pages: done shows only while page 2 is visible.
  auto host = showPages(threeCards());
  EXPECT_TRUE(declarative::showsPageDots(*host->find("tabView")));
  EXPECT_FALSE(host->isShown("doneButton"));
  EXPECT_TRUE(host->swipe(SwipeDirection::left));
  EXPECT_FALSE(host->isShown("doneButton"));
  EXPECT_TRUE(host->swipe(SwipeDirection::left));
  EXPECT_EQ(host->visiblePage(), 2);
  EXPECT_TRUE(host->isShown("doneButton"));
  EXPECT_TRUE(host->swipe(SwipeDirection::right));
  EXPECT_FALSE(host->isShown("doneButton"));
  // A hidden done button cannot be tapped and does not call onDone.
  EXPECT_FALSE(host->tap("doneButton"));
  EXPECT_EQ(doneCalls_, 0);

  // Skip calls onDone from page 1 as well.
  EXPECT_TRUE(host->tap("skipButton"));
  EXPECT_EQ(doneCalls_, 1);
  // From page 1 one swipe reaches the last page again.
  ASSERT_TRUE(host->swipe(SwipeDirection::left));
  EXPECT_TRUE(host->tap("doneButton"));
  EXPECT_TRUE(host->tap("doneButton"));
  // One skip and two taps on done: each tap calls onDone, with no guard against a repeat.
  EXPECT_EQ(doneCalls_, 3);
}

TEST_F(TutorialPagesTest, ButtonsSitInTheBottomCornersOfTheSessionsDirection) {
  // The same checks run for left-to-right English and right-to-left Arabic, each with its own
  // session.
  for (auto language : {LocalizationEnum::en, LocalizationEnum::ar}) {
    testing::ThemeSession session(language);
    auto host = showPages({card("personalIdStepImage", "intro1"), card("passwordStepImage", "intro5")});
    // A 400 x 1000 view makes the expected edges easy to trace.
    host->view()->setFrame({0, 0, 400, 1000});
    const bool arabic = language == LocalizationEnum::ar;
    SCOPED_TRACE(arabic ? "ar" : "en");

    // Page 0 is the leftmost page in English and the rightmost in Arabic; swiping towards the
    // next page follows.
    const auto pager = host->find("tabView");
    ASSERT_TRUE(pager);
    ASSERT_EQ(pager->children.size(), 2u);
    EXPECT_EQ(pager->children[0].rect.midX() > pager->children[1].rect.midX(), arabic);
    // On page 0 there is no earlier page, so the swipe back fails.
    EXPECT_FALSE(host->swipe(arabic ? SwipeDirection::left : SwipeDirection::right));
    ASSERT_TRUE(host->swipe(arabic ? SwipeDirection::right : SwipeDirection::left));

    const auto skip = host->find("skipButton")->rect;
    const auto done = host->find("doneButton")->rect;
    // Both buttons end 4.3 % of the height above the bottom: 1000 - 43 = 957.
    EXPECT_DOUBLE_EQ(skip.maxY(), 1000 - 0.043 * 1000);
    EXPECT_DOUBLE_EQ(done.maxY(), 1000 - 0.043 * 1000);
    // The buttons sit 15 % of the width, 60 points, from the sides: in English skip starts at x 60
    // and done ends at 340; Arabic swaps the sides.
    if (arabic) {
      EXPECT_DOUBLE_EQ(skip.maxX(), 400 - 0.15 * 400);
      EXPECT_DOUBLE_EQ(done.minX(), 0.15 * 400);
    } else {
      EXPECT_DOUBLE_EQ(skip.minX(), 0.15 * 400);
      EXPECT_DOUBLE_EQ(done.maxX(), 400 - 0.15 * 400);
    }
  }
}

TEST_F(TutorialPagesTest, CardsShowTheirTintedIllustrationAndLookedUpSentence) {
  // The expected sentence font is read from regularFont() under this session rather than written
  // out.
  testing::ThemeSession session(LocalizationEnum::en, "Cairo");
  // A text of 100 w characters, which is no key in the table.
  const std::string longSentence(100, 'w');
  auto host = showPages({card("personalIdStepImage", "intro1"), card("passportStepImage", longSentence)});
  // At 1200 wide the text's width cap applies, and the page centre is 600.
  host->view()->setFrame({0, 0, 1200, 900});

  const auto first = host->find("stepImage1");
  const auto second = host->find("stepImage2");
  const auto third = host->find("stepImage3");
  ASSERT_TRUE(first && second && third);
  // Each card has three illustration layers named after its image with 1, 2 and 3 appended.
  EXPECT_EQ(first->text, "personalIdStepImage1");
  EXPECT_EQ(third->text, "personalIdStepImage3");
  EXPECT_NE(first->image, nullptr);
  EXPECT_EQ(first->imageRenderingMode, platform::ui::UIImageRenderingMode::alwaysTemplate);
  EXPECT_FALSE(first->isResizable);
  // The layers are tinted primary, secondary, primary, and only the third is faded, to 0.3.
  EXPECT_EQ(first->modifier<declarative::ForegroundColor>()->color, Color(testing::kThemePrimary));
  EXPECT_EQ(second->modifier<declarative::ForegroundColor>()->color, Color(testing::kThemeSecondary));
  EXPECT_EQ(third->modifier<declarative::ForegroundColor>()->color, Color(testing::kThemePrimary));
  EXPECT_EQ(third->modifier<declarative::Opacity>()->value, 0.3);
  EXPECT_EQ(first->modifier<declarative::Opacity>(), nullptr);

  auto text = host->find("stepText");
  ASSERT_TRUE(text);
  // The first card's text is a key, so the looked-up sentence is shown, not the key.
  EXPECT_EQ(text->text, localized("intro1"));
  EXPECT_NE(text->text, "intro1");
  EXPECT_EQ(text->modifier<declarative::Font>()->name, regularFont());
  EXPECT_EQ(text->modifier<declarative::Font>()->size, 18);
  EXPECT_EQ(text->modifier<declarative::ForegroundColor>()->color, Color(testing::kThemeText));
  EXPECT_EQ(text->modifier<declarative::MultilineTextAlignment>()->alignment, declarative::TextAlignment::center);
  // The sentence starts 40 points below the bottom of the third layer.
  EXPECT_DOUBLE_EQ(text->rect.minY() - third->rect.maxY(), 40);

  // A text that is no key is shown unchanged, at most 480 wide with its 16-point insets, centred.
  ASSERT_TRUE(host->swipe(SwipeDirection::left));
  text = host->find("stepText");
  EXPECT_EQ(text->text, longSentence);
  // 480 less 16 points on each side: 480 - 32 = 448.
  EXPECT_DOUBLE_EQ(text->rect.width(), 480 - 32);
  EXPECT_DOUBLE_EQ(text->rect.midX(), 600);
  // The second page's layers use its own image name.
  EXPECT_EQ(host->find("stepImage2")->text, "passportStepImage2");
}

TEST_F(TutorialPagesTest, BackgroundLayersAndPageDotsTakeTheThemeColours) {
  testing::ThemeSession session;
  auto host = showPages(threeCards());
  const auto& dots = platform::ui::UIPageControl::appearance();
  // The current dot takes the primary colour and the others the primary colour at alpha 0.2.
  EXPECT_EQ(dots.currentPageIndicatorTintColor(), testing::kThemePrimary);
  EXPECT_EQ(dots.pageIndicatorTintColor(), testing::kThemePrimary.withAlphaComponent(0.2));

  const auto pager = host->find("tabView");
  ASSERT_TRUE(pager);
  const auto* background = pager->modifier<declarative::Background>();
  ASSERT_TRUE(background);
  // The first background content holds the three backdrop layers.
  const auto& layers = background->content.at(0).children;
  ASSERT_EQ(layers.size(), 3u);
  const std::vector<std::pair<std::string, Color>> expected = {{"backgroundImage1", Color(testing::kThemePrimary)},
                                                               {"backgroundImage2", Color(testing::kThemeSecondary)},
                                                               {"backgroundImage3", Color(testing::kThemePrimary)}};
  for (std::size_t i = 0; i < layers.size(); ++i) {
    EXPECT_EQ(layers[i].text, expected[i].first);
    // Unlike the card illustrations these layers are resizable and have no opacity.
    EXPECT_TRUE(layers[i].isResizable);
    EXPECT_EQ(layers[i].modifier<declarative::ForegroundColor>()->color, expected[i].second);
    EXPECT_EQ(layers[i].modifier<declarative::Opacity>(), nullptr);
  }
  EXPECT_NE(layers[0].modifier<declarative::Background>(), nullptr);  // the app background behind it
  // The first padding on the pager is 20.
  EXPECT_EQ(pager->all<declarative::Padding>().at(0).length, 20);
}

TEST_F(TutorialPagesTest, AMissingSessionStopsTheProcess) {
  // No session is started in this test, and the fixture makes none.
  auto view = std::make_shared<OnboardingView>(std::vector<StepTypeModel>{}, [] {});
  // Building the body then ends the process; the empty pattern accepts any message.
  EXPECT_DEATH(view->body(), "");
}

}  // namespace
}  // namespace talvex
