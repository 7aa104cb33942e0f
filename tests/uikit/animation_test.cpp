/*
 * Tests the recording animation layer. UIView::animate applies its changes at once and logs each
 * call to AnimationLog, and completions run on the test clock after delay plus duration.
 * Transitions either swap or hide views, and feedback generators log to HapticsLog. The fixture
 * resets AnimationLog on both ends, so each test counts entries from zero.
 */
#include "platform/ui/animation.h"

#include <gtest/gtest.h>

#include "platform/ui/feedback_generator.h"
#include "uikit/uikit_test_support.h"

namespace platform::ui::testing {
namespace {

class AnimationTest : public UIKitTest {
 protected:
  AnimationTest() { AnimationLog::reset(); }
  ~AnimationTest() override { AnimationLog::reset(); }
};

TEST_F(AnimationTest, ChangesApplyAtOnceAndCompletionWaitsForDelayPlusDuration) {
  auto view = std::make_shared<UIView>();
  std::vector<bool> finished;
  UIView::animate(0.3, 0.2, curveEaseOut, [&] { view->alpha = 0; }, [&](bool done) { finished.push_back(done); });
  EXPECT_EQ(view->alpha, 0);
  ASSERT_EQ(AnimationLog::recorded().size(), 1u);
  const auto& entry = AnimationLog::recorded()[0];
  EXPECT_EQ(entry.duration, 0.3);
  EXPECT_EQ(entry.delay, 0.2);
  EXPECT_EQ(entry.options, curveEaseOut);
  // The completion is due at delay 0.2 + duration 0.3 = 0.5 s: nothing has run at 0.49, and after
  // 0.01 more it runs once with true.
  pump();
  advance(0.49);
  EXPECT_TRUE(finished.empty());
  advance(0.01);
  EXPECT_EQ(finished, (std::vector<bool>{true}));
}

// Even a zero duration defers the completion until pump runs the main queue.
TEST_F(AnimationTest, ZeroDurationCompletesOnTheNextTurnOfTheMainQueue) {
  bool done = false;
  UIView::animate(0, [] {}, [&](bool) { done = true; });
  EXPECT_FALSE(done);
  pump();
  EXPECT_TRUE(done);
}

TEST_F(AnimationTest, SpringAndTransitionsAreRecordedAndTransitionFromToSwapsViews) {
  auto parent = std::make_shared<UIView>();
  auto front = std::make_shared<UIView>();
  auto back = std::make_shared<UIView>();
  auto top = std::make_shared<UIView>();
  parent->addSubview(front);
  parent->addSubview(top);
  // The spring call becomes the first log entry; transition(front, back) puts `back` where `front`
  // was, before `top`, and detaches `front`.
  UIView::animate(0.5, 0, 0.6, 0.1, animationOptionsNone, [] {});
  UIView::transition(front, back, 0.6, transitionFlipFromLeft);
  EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<UIView>>{back, top}));
  EXPECT_EQ(front->superview(), nullptr);
  // With showHideTransitionViews the outgoing view is hidden instead of removed.
  UIView::transition(back, front, 0.6, transitionFlipFromRight | showHideTransitionViews);
  EXPECT_TRUE(back->isHidden());

  const auto& log = AnimationLog::recorded();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].kind, RecordedAnimation::Kind::spring);
  EXPECT_EQ(log[0].springDamping, 0.6);
  EXPECT_EQ(log[1].kind, RecordedAnimation::Kind::transition);
  EXPECT_EQ(log[1].view.lock(), back);
  EXPECT_EQ(log[1].options, transitionFlipFromLeft);
}

TEST_F(AnimationTest, HapticsAreRecordedInOrder) {
  HapticsLog::reset();
  UIImpactFeedbackGenerator(UIImpactFeedbackStyle::heavy).impactOccurred();
  UINotificationFeedbackGenerator().notificationOccurred(UINotificationFeedbackType::error);
  EXPECT_EQ(HapticsLog::events(),
            (std::vector<HapticEvent>{
                {HapticEvent::Kind::impact, UIImpactFeedbackStyle::heavy},
                {HapticEvent::Kind::notification, UIImpactFeedbackStyle::medium, UINotificationFeedbackType::error}}));
  HapticsLog::reset();
}

}  // namespace
}  // namespace platform::ui::testing
