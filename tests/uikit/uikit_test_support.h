// Fixtures for UI tests: a manual clock, an empty main run loop and a visible window per test, and
// a controller that logs its lifecycle callbacks.
#ifndef TESTS_UIKIT_UIKIT_TEST_SUPPORT_H_
#define TESTS_UIKIT_UIKIT_TEST_SUPPORT_H_

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/ui/view_controller.h"
#include "platform/ui/window.h"

namespace platform::ui::testing {

using Log = std::vector<std::string>;

// Records each lifecycle callback into a shared log as "name.event", so a test can assert the
// exact order of callbacks across several controllers writing to one log.
class LoggingController : public UIViewController {
 public:
  LoggingController(std::string name, std::shared_ptr<Log> log) : name_(std::move(name)), log_(std::move(log)) {}
  void loadView() override {
    add("loadView");
    // Logs before calling the base, so "loadView" comes ahead of anything the base loadView
    // triggers, and the controller still gets its view.
    UIViewController::loadView();
  }
  void viewDidLoad() override { add("viewDidLoad"); }
  void viewWillAppear(bool) override { add("willAppear"); }
  void viewDidAppear(bool) override { add("didAppear"); }
  // The "(dismissing)" suffix tells a disappearance caused by dismissal apart from one caused by
  // being covered or removed.
  void viewWillDisappear(bool) override { add(isBeingDismissed() ? "willDisappear(dismissing)" : "willDisappear"); }
  void viewDidDisappear(bool) override { add(isBeingDismissed() ? "didDisappear(dismissing)" : "didDisappear"); }
  // A null parent means the controller is leaving its container, logged as "willMove(nil)".
  void willMove(const std::shared_ptr<UIViewController>& p) override { add(p ? "willMove" : "willMove(nil)"); }
  void didMove(const std::shared_ptr<UIViewController>& p) override { add(p ? "didMove" : "didMove(nil)"); }
  void traitCollectionDidChange(const std::optional<UITraitCollection>&) override { add("traitsChanged"); }

 private:
  void add(const std::string& event) { log_->push_back(name_ + "." + event); }
  std::string name_;
  std::shared_ptr<Log> log_;
};

// Each test gets a freshly reset main run loop, a manual clock, a shared log and its own window.
class UIKitTest : public ::testing::Test {
 protected:
  // Resetting the main run loop before and after each test keeps work queued by one test from
  // running in another.
  UIKitTest() { dispatch::RunLoop::main().resetForTesting(); }
  ~UIKitTest() override {
    // The window is released before the final reset, so any work queued while it is torn down is
    // cleared as well.
    window_.reset();
    dispatch::RunLoop::main().resetForTesting();
  }

  // Every controller made here writes into this test's log.
  std::shared_ptr<LoggingController> screen(const std::string& name) {
    return std::make_shared<LoggingController>(name, log_);
  }
  // Shows `root` in the test's window and forgets the callbacks that produced.
  void show(const std::shared_ptr<UIViewController>& root) {
    window_->setRootViewController(root);
    window_->makeKeyAndVisible();
    log_->clear();
  }
  std::size_t pump() { return dispatch::RunLoop::main().runUntilIdle(); }
  // Pumps after moving the clock, so work that became due by the new time runs before the test
  // goes on.
  void advance(double seconds) {
    clock_->advance(dispatch::timeInterval(seconds));
    pump();
  }
  // Empties the log after copying it, so each assertion sees only the callbacks of the step just
  // performed.
  Log takeLog() {
    Log taken = *log_;
    log_->clear();
    return taken;
  }

  std::shared_ptr<dispatch::ManualClock> clock_ = std::make_shared<dispatch::ManualClock>();
  // Built from clock_, which must already exist; members are constructed in declaration order and
  // destroyed in reverse, so this goes before clock_ does.
  dispatch::ScopedClock scoped_{clock_};
  std::shared_ptr<Log> log_ = std::make_shared<Log>();
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>();
};

}  // namespace platform::ui::testing

#endif  // TESTS_UIKIT_UIKIT_TEST_SUPPORT_H_
