/*
 * Tests the use case that turns each answer of the device location service into one `DeviceIdInfo`
 * record, along with `PositionWait`, which hands a weakly held screen the first record that
 * arrives after it starts. The cases cover how coordinates become text, how each service setting
 * maps to a record, the failure after `kTimeout` when the service never answers, delivery of every
 * request's record to all live subscribers, and releasing the use case while it waits. Time moves
 * only through the manual clock's `pump` and `advance`, and `LocationService` is a settable test
 * service that is reset around each test.
 */
#include "TalvexFramework/steps/contact_credentials/get_device_location_use_case.h"

#include <charconv>
#include <limits>

#include <gtest/gtest.h>

#include "TalvexFramework/steps/contact_credentials/position_wait.h"
#include "tests/platform/dispatch_test_support.h"

namespace talvex {
namespace {

using platform::device::LocationService;
using platform::device::LocationSetting;
using Kind = LocationSetting::Kind;

class GetDeviceLocationUseCaseTest : public platform::testing::ManualClockTest {
 protected:
  // Resetting in both the constructor and the destructor keeps one test's setting and
  // permission-request count out of the next.
  GetDeviceLocationUseCaseTest() { LocationService::resetForTesting(); }
  ~GetDeviceLocationUseCaseTest() override { LocationService::resetForTesting(); }

  // Subscribes once; the records it receives land in `records`.
  void subscribe(std::vector<DeviceIdInfo>& records) {
    // The cancellable is kept so the subscription stays live; erasing it stops delivery, as the
    // fan-out test shows. The sink writes into the caller's vector by reference, so callers clear
    // `cancellables_` before that vector goes out of scope.
    cancellables_.push_back(
        useCase_->execute().sink(nullptr, [&records](const DeviceIdInfo& info) { records.push_back(info); }));
  }

  // Held in a `shared_ptr` so a test can drop it and check through a `weak_ptr` that nothing
  // pending keeps it alive.
  std::shared_ptr<GetDeviceLocationUseCase> useCase_ = std::make_shared<GetDeviceLocationUseCase>();
  std::vector<platform::reactive::AnyCancellable> cancellables_;
};

// The text is the shortest decimal that parses back to the same double, with at least one decimal
// place and no exponent: 30 gives "30.0", 1e-7 gives "0.0000001", and 0.1 + 0.2 needs all 17
// significant digits.
TEST(CoordinateTextTest, ShortestDecimalThatReadsBackWithOneDecimalPlaceAtLeast) {
  struct Case {
    double degrees;
    const char* text;
  };
  const Case cases[] = {
      {30, "30.0"},
      {31.2357, "31.2357"},
      {-0.5, "-0.5"},
      {-180, "-180.0"},
      {0, "0.0"},
      {1e-7, "0.0000001"},
      {0.1 + 0.2, "0.30000000000000004"},
      {89.99999999999999, "89.99999999999999"},
  };
  for (const auto& c : cases) {
    auto text = GetDeviceLocationUseCase::coordinateText(c.degrees);
    EXPECT_EQ(text, c.text);
    // Starting from NaN makes a failed parse fail the comparison below, since NaN equals nothing.
    double back = std::numeric_limits<double>::quiet_NaN();
    std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(back, c.degrees) << text;
  }
}

TEST_F(GetDeviceLocationUseCaseTest, EachAnswerOfTheServiceBecomesOneRecord) {
  // The cases append the error code to this prefix: `fail` gives 0, while `denied` and
  // `undetermined` both give 1.
  const std::string failed = "The operation couldn\u2019t be completed. (kCLErrorDomain error ";
  struct Case {
    LocationSetting setting;
    DeviceIdInfo record;
  };
  // A position yields both coordinates as text and no error. An empty answer yields error 1 with
  // no message.
  const Case cases[] = {
      {{.kind = Kind::position, .coordinate = {30, 31.2357}}, {.latitude = "30.0", .longitude = "31.2357"}},
      {{.kind = Kind::empty}, {.error = 1}},
      {{.kind = Kind::fail}, {.error = 1, .errorMessage = failed + "0.)"}},
      {{.kind = Kind::denied}, {.error = 1, .errorMessage = failed + "1.)"}},
      // Not determined: asked on the next turn of the main queue, never asked for permission.
      {{.kind = Kind::undetermined}, {.error = 1, .errorMessage = failed + "1.)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.setting.kind));
    LocationService::set(c.setting);
    std::vector<DeviceIdInfo> records;
    subscribe(records);
    // No record arrives during `execute`; the answer comes on the next turn of the main queue.
    EXPECT_TRUE(records.empty());
    pump();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], c.record);
    // Answered requests leave no time-out behind.
    advance(GetDeviceLocationUseCase::kTimeout * 2);
    EXPECT_EQ(records.size(), 1u);
    cancellables_.clear();
  }
  // Even the undetermined case never issued a when-in-use permission request.
  EXPECT_EQ(LocationService::whenInUseRequests(), 0);
}

TEST_F(GetDeviceLocationUseCaseTest, ARequestWithNoAnswerFailsOnceAfterThirtySeconds) {
  LocationService::set({.kind = Kind::silent});
  std::vector<DeviceIdInfo> records;
  subscribe(records);
  pump();
  // One millisecond short of `kTimeout` nothing has arrived; the last millisecond brings exactly
  // one error record with no message.
  advance(GetDeviceLocationUseCase::kTimeout - std::chrono::milliseconds(1));
  EXPECT_TRUE(records.empty());
  advance(std::chrono::milliseconds(1));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0], DeviceIdInfo{.error = 1});

  // The timed-out manager is gone: a position the device finds now reaches nobody.
  LocationService::set({.kind = Kind::position});
  advance(GetDeviceLocationUseCase::kTimeout);
  EXPECT_EQ(records.size(), 1u);
}

// Each `subscribe` calls `execute`, so two requests are made, and each subscriber receives both
// records: 2 apiece.
TEST_F(GetDeviceLocationUseCaseTest, EveryLiveSubscriberGetsEachRequestsRecordOnce) {
  LocationService::set({.kind = Kind::position, .coordinate = {1, 2}});
  std::vector<DeviceIdInfo> first, second;
  subscribe(first);
  subscribe(second);
  pump();
  EXPECT_EQ(first.size(), 2u);
  EXPECT_EQ(second.size(), 2u);

  // A subscriber that left hears nothing more; the others do.
  cancellables_.erase(cancellables_.begin());
  // The publisher returned here is discarded, yet its record still reaches the remaining live
  // subscriber, which brings `second` to 3.
  useCase_->execute();
  pump();
  EXPECT_EQ(first.size(), 2u);
  EXPECT_EQ(second.size(), 3u);
}

// The use case is released before any pump, so its request never answers and the pending timeout
// fires into nothing.
TEST_F(GetDeviceLocationUseCaseTest, AUseCaseReleasedWhileWaitingSendsNothingAndLeavesNothingRunning) {
  std::vector<DeviceIdInfo> records;
  subscribe(records);
  std::weak_ptr<GetDeviceLocationUseCase> weak = useCase_;
  useCase_.reset();
  cancellables_.clear();
  advance(GetDeviceLocationUseCase::kTimeout);
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(records.empty());
}

// A screen waiting for a position: counts what reaches it.
struct WaitingScreen {
  void received(const DeviceIdInfo& info) { records.push_back(info); }
  std::vector<DeviceIdInfo> records;
  PositionWait wait;
};

TEST_F(GetDeviceLocationUseCaseTest, AWaitTakesTheFirstRecordAfterItBeganAndNoneAfter) {
  LocationService::set({.kind = Kind::position, .coordinate = {1, 2}});
  auto first = std::make_shared<WaitingScreen>();
  auto second = std::make_shared<WaitingScreen>();
  EXPECT_FALSE(first->wait.isWaiting());
  first->wait.start(*useCase_, std::weak_ptr(first), &WaitingScreen::received);
  second->wait.start(*useCase_, std::weak_ptr(second), &WaitingScreen::received);
  EXPECT_TRUE(first->wait.isWaiting());
  // Two requests, two records to every subscriber: each wait acts on the first only.
  pump();
  // Two records reached each wait, but each wait acted only on the first.
  EXPECT_EQ(first->records.size(), 1u);
  EXPECT_EQ(second->records.size(), 1u);
  EXPECT_FALSE(first->wait.isWaiting());
  // Another screen's request reaches no finished wait.
  useCase_->execute();
  pump();
  EXPECT_EQ(first->records.size(), 1u);
  EXPECT_EQ(second->records.size(), 1u);

  // A new wait replaces the old; a wait whose screen has gone calls nothing.
  first->wait.start(*useCase_, std::weak_ptr(first), &WaitingScreen::received);
  auto gone = std::make_shared<WaitingScreen>();
  PositionWait orphan;
  orphan.start(*useCase_, std::weak_ptr(gone), &WaitingScreen::received);
  gone.reset();
  pump();
  // The restarted wait took exactly one further record, with the coordinates formatted as in
  // `coordinateText`.
  EXPECT_EQ(first->records.size(), 2u);
  EXPECT_EQ(first->records.back(), (DeviceIdInfo{.latitude = "1.0", .longitude = "2.0"}));
  // The orphan's wait ended when the record arrived, even though its screen was already gone.
  EXPECT_FALSE(orphan.isWaiting());
}

}  // namespace
}  // namespace talvex
