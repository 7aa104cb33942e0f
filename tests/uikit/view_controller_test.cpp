/*
 * Tests the view controller lifecycle of the platform UI layer through LoggingController screens,
 * asserting the exact order of load, appearance, containment and trait callbacks. Scenarios cover
 * lazy view loading, swapping the window's root, navigation push and pop, modal presentation and
 * dismissal in several styles, child containment, trait overrides and the responder chain.
 * Animated transitions end only when a test moves the manual clock with advance, so tests check
 * state both before and after the clock moves, and a new presentation or dismissal started while
 * one is running is refused.
 */
#include "platform/ui/view_controller.h"

#include <gtest/gtest.h>

#include "platform/ui/navigation_controller.h"
#include "uikit/uikit_test_support.h"

namespace platform::ui::testing {
namespace {

using ViewControllerTest = UIKitTest;

// view() loads on first access only; the second call returns the same view, and the log shows
// loadView and viewDidLoad once.
TEST_F(ViewControllerTest, ViewLoadsLazilyExactlyOnce) {
  auto a = screen("a");
  EXPECT_FALSE(a->isViewLoaded());
  auto view = a->view();
  EXPECT_EQ(a->view(), view);
  EXPECT_EQ(view->owningViewController(), a);
  EXPECT_EQ(takeLog(), (Log{"a.loadView", "a.viewDidLoad"}));
}

TEST_F(ViewControllerTest, WindowRootAppearsAndReplacingItSwapsScreens) {
  auto a = screen("a");
  window_->setRootViewController(a);
  // Setting the root loads its view, but nothing appears until the window is made visible.
  EXPECT_EQ(takeLog(), (Log{"a.loadView", "a.viewDidLoad"}));
  window_->makeKeyAndVisible();
  EXPECT_EQ(takeLog(), (Log{"a.willAppear", "a.didAppear"}));
  auto b = screen("b");
  window_->setRootViewController(b);
  // Replacing the root interleaves the callbacks: the old screen's willDisappear first, then the
  // new one loads and gets willAppear, then both "did" callbacks, old before new.
  EXPECT_EQ(takeLog(),
            (Log{"a.willDisappear", "b.loadView", "b.viewDidLoad", "b.willAppear", "a.didDisappear", "b.didAppear"}));
  EXPECT_EQ(a->view()->window(), nullptr);
  EXPECT_EQ(b->view()->window(), window_);
}

TEST_F(ViewControllerTest, NavigationPushPopAndPopToRunCallbacksInOrder) {
  auto root = screen("root");
  auto nav = UINavigationController::make(root);
  show(nav);
  auto second = screen("second");
  // The whole sequence, didMove included, is logged at once although the push is animated.
  nav->pushViewController(second, true);
  EXPECT_EQ(takeLog(), (Log{"second.willMove", "root.willDisappear", "second.loadView", "second.viewDidLoad",
                            "second.willAppear", "root.didDisappear", "second.didAppear", "second.didMove"}));
  EXPECT_EQ(second->navigationController(), nav);
  EXPECT_EQ(nav->topViewController(), second);
  EXPECT_EQ(second->view()->superview(), nav->view());
  // The covered root's view leaves the hierarchy; only the top screen's view sits under the
  // navigation controller's view.
  EXPECT_EQ(root->view()->superview(), nullptr);

  auto third = screen("third");
  advance(1);  // the animated push has ended
  nav->pushViewController(third, false);
  // Discards only third's push callbacks, so the check after the duplicate push sees nothing.
  takeLog();
  // A screen already in the stack cannot be pushed again.
  nav->pushViewController(third, false);
  EXPECT_EQ(nav->viewControllers().size(), 3u);
  EXPECT_TRUE(takeLog().empty());

  // The pop returns the removed screen; its willMove(nil) comes first and didMove(nil) last, with
  // the revealed screen's appearance between.
  EXPECT_EQ(nav->popViewController(true), third);
  EXPECT_EQ(takeLog(), (Log{"third.willMove(nil)", "third.willDisappear", "second.willAppear", "third.didDisappear",
                            "second.didAppear", "third.didMove(nil)"}));
  EXPECT_EQ(third->parent(), nullptr);

  // Lets the animated pop end before third is pushed back.
  advance(1);
  nav->pushViewController(third, false);
  takeLog();
  auto popped = nav->popToRootViewController(true);
  EXPECT_EQ(popped, (std::vector<std::shared_ptr<UIViewController>>{second, third}));
  // popToRoot sends willMove(nil) to every removed screen first, but only the visible one, third,
  // gets disappearance callbacks, since second was already covered.
  EXPECT_EQ(takeLog(), (Log{"second.willMove(nil)", "third.willMove(nil)", "third.willDisappear", "root.willAppear",
                            "third.didDisappear", "root.didAppear", "second.didMove(nil)", "third.didMove(nil)"}));
  // With only the root left, a pop returns null, and popping to a screen not in the stack returns
  // an empty list.
  EXPECT_EQ(nav->popViewController(false), nullptr);
  EXPECT_TRUE(nav->popToViewController(third, false).empty());

  // setViewControllers replaces the stack outright; popToViewController then returns only the
  // screens above the target.
  nav->setViewControllers({root, second, third}, false);
  EXPECT_EQ(nav->topViewController(), third);
  EXPECT_EQ(nav->popToViewController(second, false), (std::vector<std::shared_ptr<UIViewController>>{third}));
  EXPECT_EQ(nav->topViewController(), second);
}

TEST_F(ViewControllerTest, PresentingFromAScreenInsideANavigationControllerPresentsThroughIt) {
  auto root = screen("root");
  auto nav = UINavigationController::make(root);
  show(nav);
  auto popup = screen("popup");
  // With overCurrentContext, the covered screens get no disappearance callbacks, as the log below
  // shows.
  popup->modalPresentationStyle = UIModalPresentationStyle::overCurrentContext;
  bool completed = false;
  root->present(popup, true, [&] { completed = true; });
  EXPECT_EQ(takeLog(), (Log{"popup.loadView", "popup.viewDidLoad", "popup.willAppear", "popup.didAppear"}));
  // The navigation controller becomes the presenter, while root still reports popup as its
  // presented screen.
  EXPECT_EQ(popup->presentingViewController(), nav);
  EXPECT_EQ(root->presentedViewController(), popup);
  EXPECT_EQ(window_->topViewController(), popup);
  EXPECT_EQ(window_->subviews().back(), popup->view());
  EXPECT_FALSE(completed);
  // The completion waits for the transition to end: 0.2 seconds are not enough, 0.4 in total are.
  advance(0.2);
  EXPECT_FALSE(completed);
  advance(0.2);
  EXPECT_TRUE(completed);

  // A second presentation while one is shown is refused.
  root->present(screen("other"), false);
  // The refused presentation leaves root with the first popup.
  EXPECT_EQ(root->presentedViewController(), popup);
}

TEST_F(ViewControllerTest, FullScreenPresentationHidesAndRestoresThePresenter) {
  auto root = screen("root");
  show(root);
  auto cover = screen("cover");
  cover->modalPresentationStyle = UIModalPresentationStyle::fullScreen;
  root->present(cover, false);
  // fullScreen hides the presenter: root's willDisappear follows cover's willAppear, and its
  // didDisappear follows cover's didAppear.
  EXPECT_EQ(takeLog(), (Log{"cover.loadView", "cover.viewDidLoad", "cover.willAppear", "root.willDisappear",
                            "cover.didAppear", "root.didDisappear"}));
  cover->dismiss(false);
  // Without animation the dismissal completes within the call; the suffix shows isBeingDismissed
  // is true during the callbacks and false once they are done.
  EXPECT_EQ(takeLog(), (Log{"cover.willDisappear(dismissing)", "root.willAppear", "cover.didDisappear(dismissing)",
                            "root.didAppear"}));
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(cover->presentingViewController(), nullptr);
  EXPECT_FALSE(cover->isBeingDismissed());
}

// The framework's flow: the host presents a navigation controller; a screen deep inside it ends
// the flow by dismissing, which closes the whole navigation controller and tells its observers.
TEST_F(ViewControllerTest, DismissingFromDeepInsideAPresentedNavigationControllerClosesIt) {
  auto host = screen("host");
  show(host);
  auto first = screen("first");
  auto nav = UINavigationController::make(first);
  nav->modalPresentationStyle = UIModalPresentationStyle::fullScreen;
  host->present(nav, true);
  advance(1);  // the presentation has ended
  auto deep = screen("deep");
  nav->pushViewController(screen("middle"), false);
  nav->pushViewController(deep, false);
  int dismissedCalls = 0;
  nav->addDismissObserver([&] { ++dismissedCalls; });
  bool navDismissingSeenByDeep = false;
  // Records in viewDidDisappear whether its navigation controller is being dismissed, showing that
  // a dismissal started deep in the stack is carried out on the navigation controller.
  struct Probe : LoggingController {
    using LoggingController::LoggingController;
    bool* seen = nullptr;
    void viewDidDisappear(bool animated) override {
      auto nav = navigationController();
      *seen = nav && nav->isBeingDismissed();
      LoggingController::viewDidDisappear(animated);
    }
  };
  // Shares the fixture's log so its callbacks are ordered with the others.
  auto probe = std::make_shared<Probe>("probe", log_);
  probe->seen = &navDismissingSeenByDeep;
  nav->pushViewController(probe, false);
  takeLog();

  bool completed = false;
  // Only the top screen and the host are logged; the screens lower in the stack get no callbacks.
  probe->dismiss(true, [&] { completed = true; });
  EXPECT_EQ(takeLog(), (Log{"probe.willDisappear", "host.willAppear", "probe.didDisappear", "host.didAppear"}));
  EXPECT_TRUE(navDismissingSeenByDeep);
  EXPECT_EQ(host->presentedViewController(), nullptr);
  EXPECT_EQ(nav->view()->window(), nullptr);
  // Observers run when the dismissal's animation ends, not at the call: 0.35 seconds move the
  // count from zero to one, the same moment the completion runs.
  EXPECT_EQ(dismissedCalls, 0);
  advance(0.35);
  EXPECT_EQ(dismissedCalls, 1);
  EXPECT_TRUE(completed);
}

// A message box over a screen of the presented flow: its button first closes the box, then the
// action ends the flow from the screen, which closes the flow's navigation controller once the
// box has gone (a dismissal while another runs is refused).
TEST_F(ViewControllerTest, PopupButtonClosesThePopupThenTheFlow) {
  auto host = screen("host");
  show(host);
  auto step = screen("step");
  auto nav = UINavigationController::make(step);
  nav->modalPresentationStyle = UIModalPresentationStyle::fullScreen;
  host->present(nav, true);
  auto popup = screen("popup");
  popup->modalPresentationStyle = UIModalPresentationStyle::overCurrentContext;
  popup->modalTransitionStyle = UIModalTransitionStyle::crossDissolve;
  step->present(popup, true);
  EXPECT_EQ(popup->presentingViewController(), nav);
  // Lets both the presentation of nav and the popup's presentation end.
  advance(1);
  takeLog();

  popup->dismiss(true);
  ::testing::internal::CaptureStdout();
  // Printed to stdout because the popup's dismissal is still running, so this one is refused.
  step->dismiss(true);
  EXPECT_NE(::testing::internal::GetCapturedStdout().find("while a presentation or dismiss is in progress"),
            std::string::npos);
  // Still presented after the refusal.
  EXPECT_EQ(host->presentedViewController(), nav);
  // Runs the second dismissal as a completion of the running transition, with no animation block,
  // so it starts once the popup has gone.
  step->transitionCoordinator()->animate(nullptr, [step] { step->dismiss(true); });
  advance(0.35);
  // The popup's callbacks all come before step's, and afterwards only the host's view remains in
  // the window.
  EXPECT_EQ(takeLog(), (Log{"popup.willDisappear(dismissing)", "popup.didDisappear(dismissing)", "step.willDisappear",
                            "host.willAppear", "step.didDisappear", "host.didAppear"}));
  EXPECT_EQ(window_->topViewController(), host);
  EXPECT_EQ(window_->subviews(), (std::vector<std::shared_ptr<UIView>>{host->view()}));
}

TEST_F(ViewControllerTest, DismissOnThePresenterClosesTheWholeStackAbove) {
  auto root = screen("root");
  show(root);
  auto a = screen("a");
  auto b = screen("b");
  root->present(a, false);
  a->present(b, false);
  EXPECT_EQ(window_->topViewController(), b);
  takeLog();
  // Every presentation above root closes, topmost first in each phase; root itself gets no
  // appearance callbacks.
  root->dismiss(false);
  EXPECT_EQ(takeLog(), (Log{"b.willDisappear(dismissing)", "a.willDisappear(dismissing)", "b.didDisappear(dismissing)",
                            "a.didDisappear(dismissing)"}));
  EXPECT_EQ(window_->topViewController(), root);
}

TEST_F(ViewControllerTest, PresentingWithoutAWindowIsRefused) {
  auto loose = screen("loose");
  // loose is in no window, so present does nothing.
  loose->present(screen("x"), false);
  EXPECT_EQ(loose->presentedViewController(), nullptr);
}

TEST_F(ViewControllerTest, ChildContainmentCallsTheMoveHooksAndForwardsAppearance) {
  auto parent = screen("parent");
  auto child = screen("child");
  // addChild sends willMove itself, as the late child's log below shows, so only didMove is called
  // by hand.
  parent->addChild(child);
  parent->view()->addSubview(child->view());
  child->didMove(parent);
  EXPECT_EQ(child->parent(), parent);
  window_->setRootViewController(parent);
  takeLog();
  window_->makeKeyAndVisible();
  // The child's view lies inside the parent's, so each appearance callback reaches the child right
  // after the parent.
  EXPECT_EQ(takeLog(), (Log{"parent.willAppear", "child.willAppear", "parent.didAppear", "child.didAppear"}));
  child->willMove(nullptr);
  child->view()->removeFromSuperview();
  // removeFromParent sends didMove(nil) itself; the caller sends only willMove(nil), and removing
  // the view gives the disappearance callbacks between.
  child->removeFromParent();
  EXPECT_EQ(takeLog(), (Log{"child.willMove(nil)", "child.willDisappear", "child.didDisappear", "child.didMove(nil)"}));
  EXPECT_TRUE(parent->children().empty());

  // A child added while the parent is on screen appears when its view enters the window.
  auto late = screen("late");
  parent->addChild(late);
  parent->view()->addSubview(late->view());
  late->didMove(parent);
  EXPECT_EQ(takeLog(), (Log{"late.willMove", "late.loadView", "late.viewDidLoad", "late.willAppear", "late.didAppear",
                            "late.didMove"}));
}

TEST_F(ViewControllerTest, TraitOverrideAndDeviceStyleReachTheScreensThatChange) {
  auto root = screen("root");
  auto nav = UINavigationController::make(root);
  show(nav);
  auto fixed = screen("fixed");
  // The override holds fixed at light whatever the device style is.
  fixed->setOverrideUserInterfaceStyle(UIUserInterfaceStyle::light);
  nav->pushViewController(fixed, false);
  takeLog();
  // Root takes the device style, which starts out light.
  EXPECT_EQ(root->traitCollection().userInterfaceStyle, UIUserInterfaceStyle::light);

  UITraitCollection::setDeviceUserInterfaceStyle(UIUserInterfaceStyle::dark);
  // Only root reports a change; fixed keeps its overridden light style and is not told.
  EXPECT_EQ(takeLog(), (Log{"root.traitsChanged"}));
  EXPECT_EQ(root->traitCollection().userInterfaceStyle, UIUserInterfaceStyle::dark);
  EXPECT_EQ(root->view()->traitCollection().userInterfaceStyle, UIUserInterfaceStyle::dark);
  EXPECT_EQ(fixed->traitCollection().userInterfaceStyle, UIUserInterfaceStyle::light);

  nav->setOverrideUserInterfaceStyle(UIUserInterfaceStyle::light);
  // An override on the navigation controller reaches root, which goes back to light; fixed is
  // already light and gets no callback.
  EXPECT_EQ(takeLog(), (Log{"root.traitsChanged"}));
  EXPECT_EQ(root->traitCollection().userInterfaceStyle, UIUserInterfaceStyle::light);
  // The device style is a static setting the fixture does not reset, so it is put back to light
  // for later tests.
  UITraitCollection::setDeviceUserInterfaceStyle(UIUserInterfaceStyle::light);
}

TEST_F(ViewControllerTest, ResponderChainRunsFromViewsThroughControllersToTheWindow) {
  auto root = screen("root");
  show(root);
  auto label = std::make_shared<UIView>();
  root->view()->addSubview(label);
  // The chain runs from a plain subview to its superview, from a controller's view to that
  // controller, from the root controller to the window, and ends there.
  EXPECT_EQ(label->next(), root->view());
  EXPECT_EQ(root->view()->next(), root);
  EXPECT_EQ(root->next(), window_);
  EXPECT_EQ(window_->next(), nullptr);
}

}  // namespace
}  // namespace platform::ui::testing
