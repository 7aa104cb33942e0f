// A fixture for tests that drive the main run loop: a manual clock and an empty run loop per test.
#ifndef TESTS_PLATFORM_DISPATCH_TEST_SUPPORT_H_
#define TESTS_PLATFORM_DISPATCH_TEST_SUPPORT_H_

#include <memory>

#include <gtest/gtest.h>

#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"

namespace platform::testing {

class ManualClockTest : public ::testing::Test {
 protected:
  ManualClockTest() { dispatch::RunLoop::main().resetForTesting(); }
  ~ManualClockTest() override { dispatch::RunLoop::main().resetForTesting(); }

  std::size_t pump() { return dispatch::RunLoop::main().runUntilIdle(); }
  void advance(dispatch::Duration by) {
    clock_->advance(by);
    pump();
  }

  std::shared_ptr<dispatch::ManualClock> clock_ = std::make_shared<dispatch::ManualClock>();
  dispatch::ScopedClock scoped_{clock_};
};

}  // namespace platform::testing

#endif  // TESTS_PLATFORM_DISPATCH_TEST_SUPPORT_H_
