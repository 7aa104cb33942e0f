/*
 * Tests for the platform UI test doubles: buttons and bar items, text-field delegates with
 * keyboard notifications, scroll offsets, UTF-16 editing ranges, first-responder rules, tap
 * gestures and notification registration. ControlsTest shows a root view controller in the test
 * window and resets the shared keyboard state before and after each test, because that state
 * outlives single tests. The last test posts notifications from a serial worker queue while the
 * main thread keeps adding and removing observers.
 */
#include <atomic>
#include <limits>

#include <gtest/gtest.h>

#include "platform/dispatch/serial_queue.h"

#include "platform/ui/bar_button_item.h"
#include "platform/ui/button.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/hit_testing.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/notification_center.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_field.h"
#include "uikit/uikit_test_support.h"

namespace platform::ui::testing {
namespace {

class ControlsTest : public UIKitTest {
 protected:
  ControlsTest() {
    // The keyboard state is shared, so it is reset here to keep a keyboard shown by an earlier
    // test out of this one.
    UIKeyboard::resetForTesting();
    show(root_);
  }
  ~ControlsTest() override { UIKeyboard::resetForTesting(); }
  std::shared_ptr<UIViewController> root_ = std::make_shared<UIViewController>();
};

// Target for control actions. It is owned through a shared_ptr so that a test can release it and
// check the weak hold.
struct Counter {
  int taps = 0;
  void tapped() { ++taps; }
};

TEST_F(ControlsTest, ButtonTapFiresOnlyWhenEnabledShownAndInteractive) {
  auto button = std::make_shared<UIButton>();
  root_->view()->addSubview(button);
  auto counter = std::make_shared<Counter>();
  button->addTarget(counter, &Counter::tapped, touchUpInside);
  EXPECT_TRUE(button->tap());
  button->setEnabled(false);
  EXPECT_FALSE(button->tap());  // a disabled button takes the tap and does nothing
  button->setEnabled(true);
  // Hidden or not taking touches, it cannot be tapped at all (hit_testing_test.cpp).
  root_->view()->setHidden(true);
  EXPECT_TRUE(touchBlocker(*button));
  root_->view()->setHidden(false);
  button->isUserInteractionEnabled = false;
  EXPECT_TRUE(touchBlocker(*button));
  // Only the first tap counted: the disabled tap and the blocked touches added nothing.
  EXPECT_EQ(counter->taps, 1);

  // The target is held weakly: once it is gone the action does nothing.
  button->isUserInteractionEnabled = true;
  counter.reset();
  // tap() still returns true once the target is gone, but nothing is counted.
  EXPECT_TRUE(button->tap());
}

TEST_F(ControlsTest, ButtonTitlesFallBackToTheNormalState) {
  UIButton button;
  button.setTitle("Continue", UIControlState::normal);
  button.setTitleColor(UIColor::white(), UIControlState::normal);
  button.setTitleColor(UIColor::gray(), UIControlState::disabled);
  button.setEnabled(false);
  // No title was set for the disabled state, so the normal title is used, while the color set for
  // disabled applies.
  EXPECT_EQ(button.currentTitle(), "Continue");
  EXPECT_EQ(button.titleLabel()->textColor, UIColor::gray());
  EXPECT_EQ(button.describeDetails(), "\"Continue\" disabled");
}

TEST_F(ControlsTest, TemplateImagesTakeTheInheritedTint) {
  // A 2x2 image at four bytes per pixel needs 16 bytes, all set to 255.
  auto pixels = std::vector<std::uint8_t>(4 * 4, 255);
  auto image = UIImage::make(2, 2, pixels);
  auto imageView = std::make_shared<UIImageView>(image);
  root_->view()->setTintColor(UIColor::black());
  root_->view()->addSubview(imageView);
  // An image in its normal rendering mode takes no tint.
  EXPECT_EQ(imageView->renderedTint(), std::nullopt);
  imageView->image = image->withRenderingMode(UIImageRenderingMode::alwaysTemplate);
  EXPECT_EQ(imageView->renderedTint(), UIColor::black());
}

TEST_F(ControlsTest, BarButtonItemRunsItsActionWhileEnabled) {
  auto counter = std::make_shared<Counter>();
  UIBarButtonItem item("Back", UIBarButtonItemStyle::plain);
  item.setTarget(counter, &Counter::tapped);
  EXPECT_TRUE(item.tap());
  item.isEnabled = false;
  EXPECT_FALSE(item.tap());
  EXPECT_EQ(counter->taps, 1);
}

// Logs every delegate callback. When allowDigitsOnly is set, it rejects replacements that contain
// a non-digit.
struct RecordingDelegate : UITextFieldDelegate {
  std::vector<std::string> events;
  bool allowDigitsOnly = false;
  void textFieldDidBeginEditing(UITextField&) override { events.push_back("begin"); }
  void textFieldDidEndEditing(UITextField&) override { events.push_back("end"); }
  bool shouldChangeCharactersIn(UITextField&, NSRange range, const std::string& s) override {
    events.push_back("change " + std::to_string(range.location) + "," + std::to_string(range.length) + " '" + s + "'");
    // An empty replacement has no non-digit, so deletions always pass.
    return !allowDigitsOnly || s.find_first_not_of("0123456789") == std::string::npos;
  }
  bool textFieldShouldReturn(UITextField& field) override {
    events.push_back("return");
    field.resignFirstResponder();
    return true;
  }
};

TEST_F(ControlsTest, TextFieldDelegateFlowAndKeyboardNotifications) {
  std::vector<Notification> seen;
  auto& center = NotificationCenter::defaultCenter();
  // The tokens keep the observers registered until the end of the test.
  auto showToken = center.addObserver(kKeyboardWillShowNotification, nullptr, [&](auto& n) { seen.push_back(n); });
  auto hideToken = center.addObserver(kKeyboardWillHideNotification, nullptr, [&](auto& n) { seen.push_back(n); });
  int didShow = 0;
  // Checks that did-show fires right after will-show and carries the same end frame.
  auto didShowToken = center.addObserver(kKeyboardDidShowNotification, nullptr, [&](auto& n) {
    EXPECT_EQ(seen.size(), 1u);  // right after will-show, with the same entries
    EXPECT_EQ(n.userInfo.keyboardFrameEnd, seen.at(0).userInfo.keyboardFrameEnd);
    ++didShow;
  });

  auto field = std::make_shared<UITextField>();
  auto other = std::make_shared<UITextField>();
  root_->view()->addSubview(field);
  root_->view()->addSubview(other);
  auto delegate = std::make_shared<RecordingDelegate>();
  delegate->allowDigitsOnly = true;
  field->delegate = delegate;
  int changed = 0;
  // Counts editingChanged events, which only edits made through the field raise.
  field->addAction([&](UIControl&) { ++changed; }, editingChanged);

  ASSERT_TRUE(field->becomeFirstResponder());
  EXPECT_EQ(window_->firstResponder(), field);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].name, kKeyboardWillShowNotification);
  // In a 390x844 window the keyboard sits at the bottom, so its top edge is at 844 minus its
  // height.
  EXPECT_EQ(seen[0].userInfo.keyboardFrameEnd, (CGRect{0, 844 - UIKeyboard::height, 390, UIKeyboard::height}));
  EXPECT_EQ(seen[0].userInfo.keyboardAnimationDuration, UIKeyboard::animationDuration);
  EXPECT_EQ(didShow, 1);

  // "12" is accepted, "a" is rejected by the delegate, and the delete removes "2". That makes two
  // changes, because a rejected insert raises none.
  EXPECT_TRUE(field->insertText("12"));
  EXPECT_FALSE(field->insertText("a"));
  EXPECT_TRUE(field->deleteBackward());
  EXPECT_EQ(field->text, "1");
  EXPECT_EQ(changed, 2);
  // Setting the text in code sends nothing.
  field->text = "99";
  EXPECT_EQ(changed, 2);

  // Moving to another field keeps the keyboard up.
  ASSERT_TRUE(other->becomeFirstResponder());
  // Still one will-show, since the keyboard was already up.
  EXPECT_EQ(seen.size(), 1u);
  ASSERT_TRUE(field->becomeFirstResponder());
  // pressReturn calls the delegate, which resigns the field, so the keyboard's will-hide follows.
  field->pressReturn();
  EXPECT_EQ(window_->firstResponder(), nullptr);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].name, kKeyboardWillHideNotification);
  EXPECT_EQ(didShow, 1);
  // The ranges trace the edits: "12" at 0 with length 0, "a" at 2, then the delete as range 1,1
  // with empty text. Moving to the other field ends editing, and the second begin comes before
  // return and the final end.
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"begin", "change 0,0 '12'", "change 2,0 'a'", "change 1,1 ''",
                                                        "end", "begin", "return", "end"}));
}

TEST_F(ControlsTest, ScrollViewOffsetMovesAtOnceAndAnAnimatedMoveIsRecorded) {
  auto scroll = std::make_shared<UIScrollView>(CGRect{0, 0, 390, 844});
  root_->view()->addSubview(scroll);
  AnimationLog::reset();
  // The offset changes at once, and the animated move only adds one 0.3-second record to
  // AnimationLog.
  scroll->setContentOffset({0, 30}, true);
  EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, 30}));
  ASSERT_EQ(AnimationLog::recorded().size(), 1u);
  EXPECT_EQ(AnimationLog::recorded()[0].duration, 0.3);
  scroll->setContentOffset({0, 0}, false);
  EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, 0}));
  // A move without animation records nothing.
  EXPECT_EQ(AnimationLog::recorded().size(), 1u);
}

TEST_F(ControlsTest, EditingRangesCountUtf16Units) {
  auto field = std::make_shared<UITextField>();
  root_->view()->addSubview(field);
  ASSERT_TRUE(field->tap());
  field->text = "a\xF0\x9F\x98\x80";  // "a" and an emoji outside the basic plane
  // One deleteBackward removes the whole emoji, which is two UTF-16 units.
  EXPECT_TRUE(field->deleteBackward());
  EXPECT_EQ(field->text, "a");
  field->text = "a\xF0\x9F\x98\x80";
  // "a" is unit 0 and the emoji takes units 1 and 2, so a range starting at 2 begins inside the
  // pair.
  EXPECT_FALSE(field->replaceCharacters({2, 1}, ""));   // would split the pair
  // The text is 3 units long, so location 4 lies past its end.
  EXPECT_FALSE(field->replaceCharacters({4, 0}, "x"));  // past the end
  // An end beyond the largest size is past the end too, not wrapped around into the text.
  EXPECT_FALSE(field->replaceCharacters({1, std::numeric_limits<std::size_t>::max()}, ""));
  // Every rejected replacement left the text unchanged.
  EXPECT_EQ(field->text, "a\xF0\x9F\x98\x80");
}

TEST_F(ControlsTest, FirstResponderNeedsAWindowAndEndEditingResignsInsideOnly) {
  auto loose = std::make_shared<UITextField>();
  // A field that is not in a window cannot become first responder.
  EXPECT_FALSE(loose->becomeFirstResponder());

  // Refuses to resign, so the test can tell a forced endEditing from an unforced one.
  struct Stubborn : UITextField {
    bool canResignFirstResponder() const override { return false; }
  };
  auto container = std::make_shared<UIView>();
  auto stubborn = std::make_shared<Stubborn>();
  root_->view()->addSubview(container);
  container->addSubview(stubborn);
  ASSERT_TRUE(stubborn->becomeFirstResponder());
  auto sibling = std::make_shared<UIView>();
  root_->view()->addSubview(sibling);
  // endEditing on a view that does not contain the responder leaves it alone and still returns
  // true.
  EXPECT_TRUE(sibling->endEditing(true));
  EXPECT_TRUE(stubborn->isFirstResponder());
  // Without force, the refusal stands and endEditing returns false.
  EXPECT_FALSE(container->endEditing(false));
  EXPECT_TRUE(stubborn->isFirstResponder());
  // With force set to true, the field resigns even though it refuses.
  EXPECT_TRUE(root_->view()->endEditing(true));
  EXPECT_FALSE(stubborn->isFirstResponder());

  // A first responder that leaves the window resigns.
  auto field = std::make_shared<UITextField>();
  container->addSubview(field);
  ASSERT_TRUE(field->becomeFirstResponder());
  // Removing an ancestor takes the field out of the window, which clears the first responder and
  // hides the keyboard.
  container->removeFromSuperview();
  EXPECT_EQ(window_->firstResponder(), nullptr);
  EXPECT_FALSE(UIKeyboard::isShown());
}

TEST_F(ControlsTest, TapGestureFiresOnlyOnAnEnabledShownView) {
  auto view = std::make_shared<UIView>();
  root_->view()->addSubview(view);
  auto tap = std::make_shared<UITapGestureRecognizer>();
  int taps = 0;
  tap->addAction([&] { ++taps; });
  // A recognizer not attached to any view does not fire.
  EXPECT_FALSE(tap->simulateTap());
  view->addGestureRecognizer(tap);
  EXPECT_TRUE(tap->simulateTap());
  tap->isEnabled = false;
  EXPECT_FALSE(tap->simulateTap());
  tap->isEnabled = true;
  view->alpha = 0;
  EXPECT_TRUE(touchBlocker(*view));  // a transparent view takes no touches (hit_testing_test.cpp)
  EXPECT_EQ(taps, 1);
}

TEST_F(ControlsTest, NotificationTokensEndTheirRegistration) {
  auto& center = NotificationCenter::defaultCenter();
  int calls = 0;
  int sender = 0;
  auto token = center.addObserver("ping", &sender, [&](const Notification&) { ++calls; });
  // Only the first post counts: the null sender and the other name do not match this observer.
  center.post("ping", &sender);
  center.post("ping", nullptr);
  center.post("pong", &sender);
  // Releasing the token ends the registration, so the last post is not delivered.
  token.reset();
  center.post("ping", &sender);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace platform::ui::testing

namespace platform::ui::testing {
namespace {

// Posting happens on worker queues (replies arrive there) while the main thread registers and
// drops observers; every post reaches the observer registered for the whole run.
TEST(NotificationThreadsTest, PostsFromAWorkerQueueWhileObserversComeAndGo) {
  auto& center = NotificationCenter::defaultCenter();
  std::atomic<int> seen{0};
  auto steady = center.addObserver("worker.ping", nullptr, [&](const Notification&) { ++seen; });
  // A serial queue stands for the queues on which replies arrive.
  auto worker = std::make_shared<dispatch::SerialQueue>("notification.worker");
  std::atomic<bool> done{false};
  constexpr int kPosts = 200;
  worker->async([&] {
    for (int i = 0; i < kPosts; ++i) center.post("worker.ping");
    done = true;
  });
  // The main thread keeps adding and removing a throwaway observer for as long as the worker is
  // posting.
  while (!done) {
    auto transient = center.addObserver("worker.ping", nullptr, [](const Notification&) {});
    center.removeObserver(transient);
  }
  // Every one of the 200 posts reached the steady observer. seen is atomic because the posts run
  // on the worker thread.
  EXPECT_EQ(seen.load(), kPosts);
}

}  // namespace
}  // namespace platform::ui::testing
