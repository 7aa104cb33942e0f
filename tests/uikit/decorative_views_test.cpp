// The nib-backed decorative views: the header, the layered artwork and the flipping card.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/uikit/controls/custom_header.h"
#include "TalvexFramework/uikit/controls/custom_talvex_image.h"
#include "TalvexFramework/uikit/controls/flipping_image.h"
#include "TalvexFramework/uikit/controls/internal/decorative_nibs.h"
#include "platform/ui/animation.h"
#include "platform/ui/nib.h"
#include "tests/uikit/theme_session.h"
#include "tests/uikit/uikit_test_support.h"

namespace talvex {
namespace {

using namespace platform::ui;

// Builds one view from an archive, as a screen's nib would.
template <class View>
std::shared_ptr<View> fromNib() {
  // Captured by reference and set only when loadNibNamed runs the registered factory; if the
  // factory never runs, the caller gets null.
  std::shared_ptr<View> built;
  // The factory gets no owner and the archive's coder, so View::make(coder) takes the archive
  // path, as it would for a view decoded from a screen's nib.
  UINib::registerNib("DecorativeViewsTestNib", nullptr, [&](UIResponder*, const NSCoder& coder) {
    built = View::make(coder);
    return std::vector<std::shared_ptr<UIView>>{built};
  });
  loadNibNamed("DecorativeViewsTestNib", nullptr, nullptr);
  return built;
}

// Each call makes a new image, so the tests compare against it by pixels, not by identity.
UIImagePtr picture() { return UIImage::make(1, 1, {10, 20, 30, 255}); }

class DecorativeViewsTest : public platform::ui::testing::UIKitTest {
 protected:
  // AnimationLog is shared by all tests; resetting it here means the flip test counts only its own
  // transitions.
  DecorativeViewsTest() { AnimationLog::reset(); }
  testing::ThemeSession session_;
  // Tests swap framework nibs through breakNib or registerNib; registering the real decorative
  // nibs again after each test keeps a broken nib from reaching the next test.
  ~DecorativeViewsTest() override { internal::registerDecorativeViewNibs(); }

  // Replaces nib `name` of the framework bundle with one that connects no outlet.
  static void breakNib(const char* name) {
    // The factory returns a bare UIView and sets nothing on the owner, so the view's check for its
    // outlet fails, which is what the death test relies on.
    UINib::registerNib(name, frameworkBundle().get(),
                       [](UIResponder*) { return std::vector<std::shared_ptr<UIView>>{std::make_shared<UIView>()}; });
  }
};

TEST_F(DecorativeViewsTest, HeaderFromANibShowsItsContentInThePrimaryColour) {
  auto header = fromNib<CustomHeader>();
  ASSERT_NE(header, nullptr);
  // contentView is weak; the header keeps the loaded content alive only through its subviews.
  auto content = header->contentView.lock();
  ASSERT_NE(content, nullptr);
  ASSERT_EQ(header->subviews().size(), 1u);
  EXPECT_EQ(header->subviews()[0], content);
  auto background = header->backgroundImageView.lock();
  ASSERT_NE(background, nullptr);
  // The background sits inside the content, and its tint comes from the theme session's primary
  // colour.
  EXPECT_TRUE(background->isDescendant(*content));
  EXPECT_EQ(background->tintColor(), testing::kThemePrimary);

  // A header built in code loads no nib, so it has no subviews and its weak outlet stays expired.
  auto inCode = CustomHeader::make(CGRect{{0, 0}, {100, 40}});
  EXPECT_TRUE(inCode->subviews().empty());
  EXPECT_TRUE(inCode->contentView.expired());
}

TEST_F(DecorativeViewsTest, ArtworkLoadsItsNibEitherWayAndTintsEachLayer) {
  // The same checks run on a view built in code and on one built from an archive, showing that
  // both paths load the nib into contentView.
  for (auto view : {CustomTalvexImage::make(CGRect{{0, 0}, {200, 200}}), fromNib<CustomTalvexImage>()}) {
    ASSERT_NE(view->contentView, nullptr);
    EXPECT_EQ(view->contentView->superview(), view);
    EXPECT_EQ(view->contentView->autoresizingMask, flexibleWidth | flexibleHeight);
    EXPECT_EQ(view->backgroundColor, UIColor::clear());
    // Only requires that some constraint exists on the view or on its content, not which one.
    EXPECT_EQ(view->constraints().size() + view->contentView->constraints().size() > 0, true);
  }

  auto view = CustomTalvexImage::make(CGRect{{0, 0}, {200, 200}});
  // Each case binds one layer's setter, getter and weak outlet as member pointers to the tint that
  // layer must render.
  struct Case {
    void (CustomTalvexImage::*set)(UIImagePtr);
    UIImagePtr (CustomTalvexImage::*get)() const;
    std::weak_ptr<UIImageView> CustomTalvexImage::* layer;
    UIColor tint;
  };
  const auto primary = testing::kThemePrimary;
  // Expected tints, layer by layer: primary, secondary, then primary at 0.3 alpha.
  const Case cases[] = {
      {&CustomTalvexImage::setFirstImage, &CustomTalvexImage::firstImage, &CustomTalvexImage::firstImageView, primary},
      {&CustomTalvexImage::setSecondImage, &CustomTalvexImage::secondImage, &CustomTalvexImage::secondImageView,
       testing::kThemeSecondary},
      {&CustomTalvexImage::setThirdImage, &CustomTalvexImage::thirdImage, &CustomTalvexImage::thirdIamgeView,
       primary.withAlphaComponent(0.3)},
  };
  for (const auto& c : cases) {
    ((*view).*c.set)(picture());
    auto imageView = ((*view).*c.layer).lock();
    ASSERT_NE(imageView, nullptr);
    auto shown = ((*view).*c.get)();
    ASSERT_NE(shown, nullptr);
    // Stored as a template image, so the layer's tint and not the pixel colour is what shows,
    // while the pixels still match the source.
    EXPECT_EQ(shown->renderingMode(), UIImageRenderingMode::alwaysTemplate);
    EXPECT_EQ(shown->pixels(), picture()->pixels());
    EXPECT_EQ(imageView->renderedTint(), c.tint);
    ((*view).*c.set)(nullptr);
    EXPECT_EQ(((*view).*c.get)(), nullptr);
  }
}

TEST_F(DecorativeViewsTest, ArtworkWithoutALayerIgnoresWritesToIt) {
  // This replacement nib connects contentView but none of the image layers.
  UINib::registerNib("CustomTalvexImage", frameworkBundle().get(), [](UIResponder* owner) {
    auto root = std::make_shared<UIView>();
    dynamic_cast<CustomTalvexImage*>(owner)->contentView = root;
    return std::vector<std::shared_ptr<UIView>>{root};
  });
  // make() without a frame loads the replacement nib registered just above.
  auto view = CustomTalvexImage::make();
  view->setSecondImage(picture());
  EXPECT_TRUE(view->secondImageView.expired());
  // The setter passes over the missing layer without a sound, but the getter stops the program
  // with this message.
  EXPECT_DEATH((void)view->secondImage(), "secondImageView is not connected");
}

TEST_F(DecorativeViewsTest, CardFlipsFourTimesEndingOnTheFrontThenStops) {
  auto card = FlippingImage::make(CGRect{{0, 0}, {300, 190}});
  std::weak_ptr<FlippingImage> weakCard = card;
  auto container = card->containerView.lock();
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->superview(), card);
  EXPECT_EQ(container->backgroundColor, UIColor::clear());
  EXPECT_EQ(card->frontImageView->superview(), container);
  // The back side starts detached; only the front is in the container.
  EXPECT_EQ(card->backImageView->superview(), nullptr);
  EXPECT_EQ(card->frontImageView->contentMode, UIViewContentMode::scaleToFill);
  EXPECT_EQ(card->backImageView->contentMode, UIViewContentMode::scaleToFill);
  container->setFrame({{0, 0}, {300, 190}});
  card.reset();  // the running timer keeps the card

  struct Step {
    double at;
    bool back;
    int counter;
  };
  // The timer fires every two seconds: at 1.9 s nothing has flipped, then ticks at 2, 4, 6 and 8 s
  // move counter from 1 to 4 and alternate back and front, ending on the front; 9.9 s is still
  // before the next tick.
  const Step steps[] = {{1.9, false, 0}, {2, true, 1}, {4, false, 2}, {6, true, 3}, {8, false, 4}, {9.9, false, 4}};
  double now = 0;
  for (const auto& s : steps) {
    // The clock advances cumulatively, so each step moves it only by the gap since the previous
    // step.
    advance(s.at - now);
    now = s.at;
    auto live = weakCard.lock();
    ASSERT_NE(live, nullptr) << s.at;
    EXPECT_EQ(live->showingBack, s.back) << s.at;
    EXPECT_EQ(live->counter, s.counter) << s.at;
    // The shown side is attached to the container and the hidden side is detached.
    const auto& shown = s.back ? live->backImageView : live->frontImageView;
    const auto& hidden = s.back ? live->frontImageView : live->backImageView;
    EXPECT_EQ(shown->superview(), container) << s.at;
    EXPECT_EQ(hidden->superview(), nullptr) << s.at;
    // Drops the test's strong reference so only the timer keeps the card alive between steps.
    live.reset();
  }
  // Four ticks recorded four flips, each a one-second transition flipping from the right.
  ASSERT_EQ(AnimationLog::recorded().size(), 4u);
  for (const auto& flip : AnimationLog::recorded()) {
    EXPECT_EQ(flip.kind, RecordedAnimation::Kind::transition);
    EXPECT_EQ(flip.duration, 1.0);
    EXPECT_EQ(flip.options, transitionFlipFromRight);
  }
  // The fifth tick stops the timer and lets the card go.
  advance(10.1 - now);
  EXPECT_TRUE(weakCard.expired());
  // With the timer stopped, later time records no more flips.
  advance(20);
  EXPECT_EQ(AnimationLog::recorded().size(), 4u);
}

TEST_F(DecorativeViewsTest, FlippedSideFillsTheContainerByItsFrame) {
  auto card = FlippingImage::make(CGRect{{0, 0}, {300, 190}});
  auto container = card->containerView.lock();
  // The container is made larger than the card so that the back side's frame can be told apart
  // from the card's frame.
  container->setFrame({{0, 0}, {320, 200}});
  card->flip();
  // The flipped side is sized by its frame rather than by constraints, so it takes the container's
  // full bounds.
  EXPECT_TRUE(card->backImageView->translatesAutoresizingMaskIntoConstraints);
  EXPECT_EQ(card->backImageView->frame(), (CGRect{{0, 0}, {320, 200}}));
  card->timer->invalidate();
  // A counter of 4 makes the next flip take the stopping path, as the fifth tick does.
  card->counter = 4;
  card->flip();  // releases the card
}

TEST_F(DecorativeViewsTest, CardFromANibStaysEmptyAndNeverFlips) {
  auto card = fromNib<FlippingImage>();
  ASSERT_NE(card, nullptr);
  // Built from an archive, the card loads no nib and starts no timer, yet both image views exist.
  EXPECT_TRUE(card->subviews().empty());
  EXPECT_EQ(card->timer, nullptr);
  EXPECT_NE(card->frontImageView, nullptr);
  EXPECT_NE(card->backImageView, nullptr);
  // With no timer, ten seconds pass without a single flip.
  advance(10);
  EXPECT_EQ(card->counter, 0);
}

using DecorativeViewsDeathTest = DecorativeViewsTest;

TEST_F(DecorativeViewsDeathTest, NibsWithoutTheirOutletsStopTheProgram) {
  // Each broken nib stays in place until the fixture's destructor registers the real ones again.
  breakNib("CustomHeader");
  // The header checks its outlet when built from an archive, the artwork when made in code, and
  // the card's nib is named FlippingView.
  EXPECT_DEATH(fromNib<CustomHeader>(), "did not connect contentView");
  breakNib("CustomTalvexImage");
  EXPECT_DEATH(CustomTalvexImage::make(), "did not connect contentView");
  breakNib("FlippingView");
  EXPECT_DEATH(FlippingImage::make(CGRect{}), "did not connect containerView");
}

}  // namespace
}  // namespace talvex
