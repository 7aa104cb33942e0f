// The stand-in acts only where a user could: taps land on the topmost view at a control's centre
// in the key window, keys reach only the first responder, and animated transitions keep the
// window busy for their duration, refusing a dismissal or a push meanwhile.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/hit_testing.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/text_field.h"
#include "uikit/uikit_test_support.h"

namespace platform::ui::testing {
namespace {

// Collects the impossible inputs reported while it lives.
class CapturedInputs {
 public:
  // Installs a capturing handler and keeps the previous one, which the destructor puts back so
  // later code sees the handler that was set before.
  CapturedInputs()
      : previous_(setImpossibleInputHandler([this](const std::string& message) { messages.push_back(message); })) {}
  ~CapturedInputs() { setImpossibleInputHandler(std::move(previous_)); }
  std::vector<std::string> messages;

 private:
  ImpossibleInputHandler previous_;
};

class HitTestingTest : public UIKitTest {
 public:
  // Each test starts with the root shown and a button at (100, 100) that counts its taps.
  HitTestingTest() {
    show(root_);
    button_->accessibilityIdentifier = "okButton";
    button_->addAction([this](UIControl&) { ++taps_; }, touchUpInside);
    root_->view()->addSubview(button_);
  }
  // Added after the button, the cover sits above it in the subview order.
  std::shared_ptr<UIView> overlay(CGRect frame) {
    auto cover = std::make_shared<UIView>(frame);
    root_->view()->addSubview(cover);
    return cover;
  }

  // A second window whose only use is taking key status away from the test window.
  std::shared_ptr<UIWindow> other_ = std::make_shared<UIWindow>();
  std::shared_ptr<UIViewController> root_ = std::make_shared<UIViewController>();
  std::shared_ptr<UIButton> button_ = std::make_shared<UIButton>(UIButtonType::system, CGRect{100, 100, 80, 40});
  int taps_ = 0;
};

TEST_F(HitTestingTest, ATapReachesOnlyTheTopmostShownInteractiveView) {
  struct Case {
    const char* name;
    std::function<void(HitTestingTest&)> arrange;
    const char* blocker;  // null: the tap lands
  };
  // Each case changes the screen in one way and names the text the blocker reason must contain, or
  // null when the tap should land.
  const Case cases[] = {
      {"nothing in the way", [](HitTestingTest&) {}, nullptr},
      {"a loader over the screen", [](HitTestingTest& t) { t.overlay(t.root_->view()->bounds()); }, "UIView covers it"},
      {"an overlay beside the button", [](HitTestingTest& t) { t.overlay({0, 300, 390, 100}); }, nullptr},
      {"an overlay that takes no touches",
       [](HitTestingTest& t) { t.overlay(t.root_->view()->bounds())->isUserInteractionEnabled = false; }, nullptr},
      {"a hidden overlay", [](HitTestingTest& t) { t.overlay(t.root_->view()->bounds())->setHidden(true); }, nullptr},
      {"a hidden screen", [](HitTestingTest& t) { t.root_->view()->setHidden(true); }, "is hidden"},
      {"a transparent button", [](HitTestingTest& t) { t.button_->alpha = 0; }, "is transparent"},
      {"a screen that takes no touches", [](HitTestingTest& t) { t.root_->view()->isUserInteractionEnabled = false; },
       "takes no touches"},
      {"out of any window", [](HitTestingTest& t) { t.button_->removeFromSuperview(); }, "it is in no window"},
      {"another window is key", [](HitTestingTest& t) { t.other_->makeKeyAndVisible(); },
       "its window is not the key window"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh screen and button for each case keep one case's hiding, removal or transparency from
    // carrying into the next.
    root_ = std::make_shared<UIViewController>();
    button_ = std::make_shared<UIButton>(UIButtonType::system, CGRect{100, 100, 80, 40});
    button_->addAction([this](UIControl&) { ++taps_; }, touchUpInside);
    show(root_);
    root_->view()->addSubview(button_);
    taps_ = 0;
    c.arrange(*this);

    CapturedInputs inputs;
    // Asked before the tap, touchBlocker gives the reason text, or nullopt when a finger could
    // reach the button.
    const auto blocker = touchBlocker(*button_);
    // tap() returns true only when the tap lands.
    EXPECT_EQ(button_->tap(), c.blocker == nullptr);
    if (!c.blocker) {
      EXPECT_EQ(blocker, std::nullopt);
      EXPECT_TRUE(inputs.messages.empty());
      EXPECT_EQ(taps_, 1);
      continue;
    }
    ASSERT_TRUE(blocker);
    EXPECT_NE(blocker->find(c.blocker), std::string::npos) << *blocker;
    // A blocked tap is reported exactly once through the impossible-input handler.
    ASSERT_EQ(inputs.messages.size(), 1u) << "an impossible tap is reported";
    EXPECT_NE(inputs.messages[0].find("which no finger can reach"), std::string::npos) << inputs.messages[0];
    EXPECT_EQ(taps_, 0);
  }
}

// A disabled button can still be reached, so the tap fails without being reported as impossible.
TEST_F(HitTestingTest, ADisabledButtonTakesTheTapQuietly) {
  CapturedInputs inputs;
  button_->setEnabled(false);
  EXPECT_FALSE(button_->tap());
  EXPECT_TRUE(inputs.messages.empty());
  EXPECT_EQ(taps_, 0);
}

TEST_F(HitTestingTest, AScreenCoveredByAPushOrAPresentationCannotBeTapped) {
  auto navigation = UINavigationController::make(std::make_shared<UIViewController>());
  auto first = navigation->topViewController();
  auto button = std::make_shared<UIButton>(UIButtonType::system, CGRect{100, 100, 80, 40});
  first->view()->addSubview(button);
  show(navigation);
  // Nothing covers the first screen before the push.
  EXPECT_EQ(touchBlocker(*button), std::nullopt);

  // The pushed screen covers the first one until it is popped.
  navigation->pushViewController(std::make_shared<UIViewController>(), false);
  EXPECT_TRUE(touchBlocker(*button));
  navigation->popViewController(false);
  EXPECT_EQ(touchBlocker(*button), std::nullopt);

  auto popup = std::make_shared<UIViewController>();
  popup->modalPresentationStyle = UIModalPresentationStyle::overCurrentContext;
  navigation->present(popup, false);
  // The over-current-context presentation covers the button only once the queue has run.
  pump();
  auto blocker = touchBlocker(*button);
  ASSERT_TRUE(blocker);
  EXPECT_NE(blocker->find("covers it"), std::string::npos) << *blocker;
}

TEST_F(HitTestingTest, TouchesWaitForARunningTransition) {
  auto popup = std::make_shared<UIViewController>();
  auto close = std::make_shared<UIButton>(UIButtonType::system, CGRect{100, 100, 80, 40});
  popup->view()->addSubview(close);
  root_->present(popup, true);
  // The animated presentation keeps its window busy, so even a button on the presented screen
  // waits.
  auto blocker = touchBlocker(*close);
  ASSERT_TRUE(blocker);
  EXPECT_EQ(*blocker, "a transition is running in its window");
  // 0.3 s in, the transition still runs; by 0.4 s it has ended and the button is reachable.
  advance(0.3);
  EXPECT_TRUE(touchBlocker(*close));
  advance(0.1);
  EXPECT_EQ(touchBlocker(*close), std::nullopt);
}

TEST_F(HitTestingTest, KeysReachOnlyTheFirstResponder) {
  auto field = std::make_shared<UITextField>(CGRect{10, 200, 200, 40});
  field->accessibilityIdentifier = "nameField";
  root_->view()->addSubview(field);
  {
    CapturedInputs inputs;
    // Without first responder status, typing, deleting and pressing return are each reported,
    // which makes three messages, and the text stays empty.
    EXPECT_FALSE(field->insertText("Ada"));
    EXPECT_FALSE(field->deleteBackward());
    field->pressReturn();
    EXPECT_EQ(field->text, "");
    ASSERT_EQ(inputs.messages.size(), 3u);
    EXPECT_EQ(inputs.messages[0], "typing into UITextField \"nameField\", which is not the first responder");
  }
  // Tapping the field makes it first responder, after which typing goes through.
  ASSERT_TRUE(field->tap());
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_TRUE(field->insertText("Ada"));
  EXPECT_EQ(field->text, "Ada");
}

// Dismissal and push requests while another transition runs are refused with a printed warning,
// as the phone does; a dismissal chained through the transition coordinator goes through.
TEST_F(HitTestingTest, ADismissalOrPushDuringARunningTransitionIsRefused) {
  auto navigation = UINavigationController::make(std::make_shared<UIViewController>());
  navigation->modalPresentationStyle = UIModalPresentationStyle::fullScreen;
  root_->present(navigation, false);
  pump();
  auto popup = std::make_shared<UIViewController>();
  popup->modalPresentationStyle = UIModalPresentationStyle::overCurrentContext;
  navigation->present(popup, true);
  // Lets the popup's presentation finish before its dismissal starts.
  advance(1);

  bool popupGone = false;
  // Starts the popup's animated dismissal, which keeps the window transitioning.
  popup->dismiss(true, [&] { popupGone = true; });
  EXPECT_TRUE(window_->isTransitioning());
  ::testing::internal::CaptureStdout();
  navigation->dismiss(true);
  navigation->pushViewController(std::make_shared<UIViewController>(), true);
  const auto printed = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("while a presentation or dismiss is in progress"), std::string::npos) << printed;
  EXPECT_NE(printed.find("while a transition is in progress"), std::string::npos) << printed;
  // The refused push leaves the stack at one screen.
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  EXPECT_EQ(root_->presentedViewController(), navigation) << "the second dismissal was refused";

  // Chained after the running transition, the framework's dismissal goes through.
  navigation->topViewController()->transitionCoordinator()->animate(nullptr, [&] { navigation->dismiss(true); });
  // The popup's dismissal ends between 0.3 and 0.4 s, and only then does its completion run.
  advance(0.3);
  EXPECT_FALSE(popupGone);
  advance(0.1);
  EXPECT_TRUE(popupGone);
  EXPECT_EQ(root_->presentedViewController(), nullptr);
  // The chained dismissal of the navigation starts once the popup's transition ends and runs for
  // about a second.
  EXPECT_TRUE(window_->isTransitioning()) << "the framework's own dismissal takes its time";
  advance(1);
  EXPECT_FALSE(window_->isTransitioning());
  // Once every transition has finished, no coordinator remains.
  EXPECT_EQ(root_->transitionCoordinator(), nullptr);
}

}  // namespace
}  // namespace platform::ui::testing
