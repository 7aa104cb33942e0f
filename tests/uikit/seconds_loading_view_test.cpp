// The resend countdown on the manual clock: ticks, canReset, restart, colours and release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/uikit/controls/countdown/seconds_loading_view.h"
#include "TalvexFramework/uikit/controls/internal/style.h"
#include "tests/uikit/controls_test_support.h"

namespace talvex {
namespace {

namespace ui = platform::ui;

// Each test starts with a fresh 40 by 40 countdown view whose canReset callback appends every
// value it gets to calls.
class SecondsLoadingViewTest : public testing::FrameworkControlsTest {
 protected:
  SecondsLoadingViewTest() {
    // The closure holds its own copy of the shared_ptr, so calls stays readable after a test drops
    // the view.
    view->canReset = [calls = calls](bool value) { calls->push_back(value); };
  }
  // "<nil>" makes a missing label text visible in a failed comparison.
  std::string label() const { return view->secondsLbl()->text.value_or("<nil>"); }
  // Ticks one second at a time (a jump over several seconds would coalesce the timer's firings).
  void seconds(int count) {
    for (int i = 0; i < count; ++i) advance(1);
  }

  // With a 40-point side and the 1.5 subtracted below, the ring's radius is (40 - 1.5) / 2 =
  // 19.25.
  std::shared_ptr<SecondsLoadingView> view = SecondsLoadingView::make({0, 0, 40, 40});
  std::shared_ptr<std::vector<bool>> calls = std::make_shared<std::vector<bool>>();
};

TEST_F(SecondsLoadingViewTest, LoadingStartsTheCountdownInThePrimaryColour) {
  auto ring = view->circleOnSceneView();
  ASSERT_NE(ring, nullptr);
  ASSERT_NE(view->secondsLbl(), nullptr);
  // make() starts the countdown at once: the label shows 60 before any tick, with a live timer and
  // no canReset call yet.
  EXPECT_EQ(label(), "60");
  EXPECT_TRUE(calls->empty());
  EXPECT_TRUE(ring->timer && ring->timer->isValid());
  const auto primary = primaryColor();
  EXPECT_EQ(ring->progressLayer->strokeColor, primary);
  // The track is the primary colour at 40% alpha beneath the full-strength arc.
  EXPECT_EQ(ring->tracklayer->strokeColor, primary.withAlphaComponent(0.4));
  EXPECT_EQ(view->secondsLbl()->textColor, primary);
  EXPECT_EQ(view->secondsLbl()->font, internal::regularFontOfSize(14));
  EXPECT_FALSE(ring->translatesAutoresizingMaskIntoConstraints);
  // The arc animates strokeEnd from 0 to 1 linearly over 60 seconds, and the layer's own strokeEnd
  // is already 1, so the arc stays full when the animation ends.
  const auto* arc = std::get_if<ui::CABasicAnimation>(ring->progressLayer->animation("animateCircle"));
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->keyPath, "strokeEnd");
  EXPECT_EQ(arc->fromValue, 0);
  EXPECT_EQ(arc->toValue, 1);
  EXPECT_EQ(arc->duration, 60);
  EXPECT_EQ(arc->timingFunction, ui::CAMediaTimingFunctionName::linear);
  EXPECT_EQ(ring->progressLayer->strokeEnd, 1);
  // The arc is drawn above the track, a circle from the top, clockwise.
  const auto& layers = ring->layer().sublayers();
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0], ring->tracklayer);
  EXPECT_EQ(layers[1], ring->progressLayer);
  const auto& element = ring->tracklayer->path->elements().at(0);
  EXPECT_EQ(element.radius, (40 - 1.5) / 2);
  // -π/2 puts the start of the circle at the top.
  EXPECT_DOUBLE_EQ(element.startAngle, -3.141592653589793 / 2);
  EXPECT_EQ(ring->tracklayer->lineWidth, 4);
  // The ring fills the view.
  EXPECT_EQ(ring->constraints().size(), 4u);
}

TEST_F(SecondsLoadingViewTest, TicksFrom59To0ThenStops) {
  seconds(1);
  EXPECT_EQ(label(), "59");
  // Each tick before zero reports false.
  EXPECT_EQ(*calls, std::vector<bool>{false});
  seconds(58);
  EXPECT_EQ(label(), "1");
  EXPECT_EQ(calls->size(), 59u);
  EXPECT_FALSE(calls->back());
  seconds(1);
  EXPECT_EQ(label(), "0");
  EXPECT_EQ(calls->size(), 60u);
  // The tick that reaches 0 is the 60th call and the only one that reports true.
  EXPECT_TRUE(calls->back());
  seconds(1);
  EXPECT_EQ(calls->size(), 60u);
  // After zero the timer is stopped, so later ticks add no calls.
  EXPECT_FALSE(view->circleOnSceneView()->timer->isValid());
  seconds(3);
  EXPECT_EQ(calls->size(), 60u);
}

TEST_F(SecondsLoadingViewTest, RestartStopsTheOldTimerAndCountsFrom60) {
  // A restart is tried mid-count (after 30 seconds) and after the count has already stopped (after
  // 61).
  for (int started_after : {30, 61}) {
    SCOPED_TRACE(started_after);
    view->startCountdown();
    seconds(started_after);
    const auto old = view->circleOnSceneView()->timer;
    calls->clear();
    view->startCountdown();
    EXPECT_FALSE(old->isValid());
    EXPECT_EQ(label(), "60");
    EXPECT_TRUE(calls->empty());
    seconds(1);
    EXPECT_EQ(label(), "59");
    // One call after one second proves the old timer no longer fires beside the new one.
    EXPECT_EQ(*calls, std::vector<bool>{false});  // one timer only
  }
}

TEST_F(SecondsLoadingViewTest, ACountdownWhoseViewIsGoneDoesNothing) {
  std::weak_ptr<CircularProgressView> weakRing = view->circleOnSceneView();
  auto timer = view->circleOnSceneView()->timer;
  view.reset();
  EXPECT_TRUE(weakRing.expired());
  // Releasing the view releases its ring and stops the ring's timer.
  EXPECT_FALSE(timer->isValid());
  seconds(2);
  EXPECT_TRUE(calls->empty());

  // A ring kept elsewhere keeps counting, but tells nobody once its view is gone.
  auto other = SecondsLoadingView::make({0, 0, 40, 40});
  other->canReset = [calls = calls](bool value) { calls->push_back(value); };
  auto ring = other->circleOnSceneView();
  other.reset();
  seconds(2);
  // A ring kept alive elsewhere still counts down, from 60 to 58 after two ticks, yet canReset is
  // never called.
  EXPECT_EQ(ring->duration, 58);
  EXPECT_TRUE(calls->empty());
}

TEST_F(SecondsLoadingViewTest, RingDefaultsAreRedAndWhiteBeforeTheCountdownColoursThem) {
  CircularProgressView ring({0, 0, 20, 20});
  // Before any countdown, the progress colour is opaque red and the track colour is white.
  EXPECT_EQ(ring.setProgressColor, (ui::UIColor{1, 0, 0, 1}));
  EXPECT_EQ(ring.setTrackColor, ui::UIColor::white());
  // The track layer is stroked with the progress colour, not the track colour.
  EXPECT_EQ(ring.tracklayer->strokeColor, ring.setProgressColor);
  EXPECT_EQ(ring.tracklayer->strokeEnd, 1);
  EXPECT_EQ(ring.progressLayer->strokeEnd, 0);
  // The corner radius is half the 20-point side.
  EXPECT_EQ(ring.layer().cornerRadius, 10);
}

}  // namespace
}  // namespace talvex
