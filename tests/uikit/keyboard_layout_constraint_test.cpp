// The keyboard-following constraint against keyboard notifications with and without their details.
#include <gtest/gtest.h>

#include "TalvexFramework/uikit/controls/keyboard_layout_constraint.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/text_field.h"
#include "tests/uikit/controls_test_support.h"

namespace talvex {
namespace {

namespace ui = platform::ui;

// The end frame, if given, has the requested height; timing, if asked for, is duration 0.4 with
// curve 7. Leaving either out tests notifications with missing details.
ui::Notification keyboard(const char* name, std::optional<double> height, bool timing) {
  ui::Notification n{name, nullptr, {}};
  if (height) n.userInfo.keyboardFrameEnd = ui::CGRect{0, 400, 390, *height};
  if (timing) {
    n.userInfo.keyboardAnimationDuration = 0.4;
    n.userInfo.keyboardAnimationCurve = 7;
  }
  return n;
}

class KeyboardLayoutConstraintTest : public testing::FrameworkControlsTest {
 protected:
  // The animation log and keyboard state are static, so each test starts by resetting them. The
  // destructor resets the keyboard again so a focused field cannot leak keyboard state into later
  // tests.
  KeyboardLayoutConstraintTest() {
    ui::AnimationLog::reset();
    ui::UIKeyboard::resetForTesting();
    window_->addSubview(content);
  }
  ~KeyboardLayoutConstraintTest() override { ui::UIKeyboard::resetForTesting(); }

  // As a nib loads it: bottom spacing 20, then awakeFromNib.
  std::shared_ptr<KeyboardLayoutConstraint> loaded() {
    // Content bottom equals window bottom plus 20. The tests expect the constant to become 20 plus
    // the keyboard height while the keyboard is shown.
    auto c =
        std::make_shared<KeyboardLayoutConstraint>(content, ui::NSLayoutAttribute::bottom, ui::NSLayoutRelation::equal,
                                                   window_, ui::NSLayoutAttribute::bottom, 1, 20);
    // Keyboard observation starts here; a constraint that never receives awakeFromNib ignores the
    // keyboard, as the last test checks.
    c->awakeFromNib();
    return c;
  }
  static void post(const ui::Notification& n) { ui::NotificationCenter::defaultCenter().post(n); }

  std::shared_ptr<ui::UIView> content = std::make_shared<ui::UIView>();
};

TEST_F(KeyboardLayoutConstraintTest, FollowsShowAndHideNotifications) {
  const auto* show = ui::kKeyboardWillShowNotification;
  const auto* hide = ui::kKeyboardWillHideNotification;
  struct Step {
    ui::Notification notification;
    double constant;
    bool animated;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // Expected constants are 20 plus the end-frame height, so a 300-high show gives 320 and a hide
  // gives 20. A step is animated only when it has both duration and curve. A show with no frame
  // keeps the previous height, 20 at first and later 320.
  const std::vector<Case> cases = {
      {"show then hide", {{keyboard(show, 300, true), 320, true}, {keyboard(hide, 300, true), 20, true}}},
      {"a second show replaces the height",
       {{keyboard(show, 300, true), 320, true}, {keyboard(show, 250, true), 270, true}}},
      {"show without user info changes nothing", {{keyboard(show, std::nullopt, false), 20, false}}},
      {"hide without user info still restores",
       {{keyboard(show, 300, true), 320, true}, {keyboard(hide, std::nullopt, false), 20, false}}},
      {"show without end frame uses the last height",
       {{ui::Notification{show, nullptr, {.keyboardAnimationDuration = 0.4, .keyboardAnimationCurve = 7}}, 20, true},
        {keyboard(show, 300, false), 320, false},
        {ui::Notification{show, nullptr, {.keyboardAnimationDuration = 0.4}}, 320, false}}},
      {"duration without curve is not animated",
       {{ui::Notification{
             show, nullptr, {.keyboardFrameEnd = ui::CGRect{0, 0, 1, 100}, .keyboardAnimationDuration = 0.4}},
         120, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto constraint = loaded();
    for (const auto& step : c.steps) {
      // Resets before each post so the log holds only this step's animations.
      ui::AnimationLog::reset();
      post(step.notification);
      // Exact comparison works because every height here is a whole number.
      EXPECT_EQ(constraint->constant(), step.constant);
      const auto& recorded = ui::AnimationLog::recorded();
      ASSERT_EQ(recorded.size(), step.animated ? 1u : 0u);
      if (step.animated) {
        EXPECT_EQ(recorded[0].duration, 0.4);
        EXPECT_EQ(recorded[0].delay, 0);
        // The recorded animation uses the notification's own duration and starts with no delay.
        EXPECT_EQ(recorded[0].options, 7u);  // the curve, unchanged, as the options
      }
    }
  }
}

TEST_F(KeyboardLayoutConstraintTest, FollowsTheKeyboardOfAFocusedField) {
  auto constraint = loaded();
  auto field = std::make_shared<ui::UITextField>();
  window_->addSubview(field);
  window_->makeKeyAndVisible();
  ASSERT_TRUE(field->becomeFirstResponder());
  // Focusing a field brings up the simulated keyboard, so the constant becomes 20 plus
  // UIKeyboard::height.
  EXPECT_EQ(constraint->constant(), 20 + ui::UIKeyboard::height);
  field->resignFirstResponder();
  EXPECT_EQ(constraint->constant(), 20);
}

TEST_F(KeyboardLayoutConstraintTest, ConstraintsNotLoadedFromANibOrReleasedIgnoreTheKeyboard) {
  auto plain = std::make_shared<KeyboardLayoutConstraint>();
  post(keyboard(ui::kKeyboardWillShowNotification, 300, true));
  // Never woken from a nib, this constraint keeps its default constant of 0 after a show.
  EXPECT_EQ(plain->constant(), 0);

  auto constraint = loaded();
  constraint->awakeFromNib();  // observes once, not twice
  post(keyboard(ui::kKeyboardWillShowNotification, 300, false));
  // The constant is 320, not something larger, which shows the second awakeFromNib did not add a
  // second observer.
  EXPECT_EQ(constraint->constant(), 320);
  // After release, a hide must record no animation, so the observer must go away with the
  // constraint.
  constraint.reset();
  post(keyboard(ui::kKeyboardWillHideNotification, 300, true));
  EXPECT_TRUE(ui::AnimationLog::recorded().empty());
}

}  // namespace
}  // namespace talvex
