/*
 * Tests the simulated location service and the CLLocationManager that answers through it. The
 * service takes its setting from the variable named by LocationService::kVariable, read once until
 * resetForTesting, or from LocationService::set; a value that does not parse falls back to a
 * default position. A manager never answers inside the call that asks. Its answers go to its
 * delegate later, on the main run loop or on the queue it was created for, so tests pump the run
 * loop or advance its manual clock before checking what a Recorder collected. The fixture resets
 * the service inside the clock fixture's reset of the main run loop.
 */
#include "platform/device/location_manager.h"

#include <atomic>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "platform/dispatch/serial_queue.h"
#include "tests/platform/dispatch_test_support.h"

namespace platform::device {
namespace {

using Kind = LocationSetting::Kind;

// Keeps every delegate call in arrival order; threads is filled by location updates only, not by
// errors or status changes.
struct Recorder : CLLocationManagerDelegate {
  std::vector<std::vector<CLLocation>> updates;
  std::vector<long> errorCodes;
  std::vector<std::string> errorTexts;
  std::vector<CLAuthorizationStatus> statuses;
  std::vector<std::thread::id> threads;

  void locationManagerDidUpdateLocations(CLLocationManager&, const std::vector<CLLocation>& locations) override {
    updates.push_back(locations);
    threads.push_back(std::this_thread::get_id());
  }
  void locationManagerDidFailWithError(CLLocationManager&, const Error& error) override {
    // The reference dynamic_cast throws std::bad_cast if the error is not an NSError, which fails
    // the test.
    errorCodes.push_back(dynamic_cast<const NSError&>(error).code());
    errorTexts.push_back(error.description());
  }
  void locationManagerDidChangeAuthorization(CLLocationManager&, CLAuthorizationStatus status) override {
    statuses.push_back(status);
  }
};

class LocationManagerTest : public platform::testing::ManualClockTest {
 protected:
  LocationManagerTest() { LocationService::resetForTesting(); }
  ~LocationManagerTest() override { LocationService::resetForTesting(); }

  // Without a queue argument the answers come through the main run loop, which pump and advance
  // drive.
  std::shared_ptr<CLLocationManager> managerWith(const std::shared_ptr<Recorder>& recorder) {
    auto manager = CLLocationManager::create();
    manager->setDelegate(recorder);
    return manager;
  }
};

// Only "latitude,longitude" with finite numbers within ±90 and ±180 (edges included) or one of six
// lowercase names parse. Case changes, spaces, a missing or third field, or an out-of-range value
// give nullopt.
TEST(LocationSettingTest, ParsesPositionsAndNamesAndRefusesTheRest) {
  struct Case {
    const char* text;
    std::optional<Kind> kind;
    double latitude = 0, longitude = 0;
  };
  const Case cases[] = {
      {"30.0444,31.2357", Kind::position, 30.0444, 31.2357},
      {"-90,180", Kind::position, -90, 180},
      {"0,-180", Kind::position, 0, -180},
      {"denied", Kind::denied},
      {"undetermined", Kind::undetermined},
      {"fail", Kind::fail},
      {"empty", Kind::empty},
      {"silent", Kind::silent},
      {"", std::nullopt},
      {"Denied", std::nullopt},
      {"30.0444", std::nullopt},
      {"30,", std::nullopt},
      {",31", std::nullopt},
      {" 30,31", std::nullopt},
      {"30,31,5", std::nullopt},
      {"90.5,0", std::nullopt},
      {"0,180.01", std::nullopt},
      {"nan,0", std::nullopt},
      {"0,inf", std::nullopt},
      {"1e400,0", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = LocationSetting::parse(c.text);
    ASSERT_EQ(parsed.has_value(), c.kind.has_value());
    if (!parsed) continue;
    EXPECT_EQ(parsed->kind, *c.kind);
    if (parsed->kind == Kind::position) {
      EXPECT_EQ(parsed->coordinate.latitude, c.latitude);
      EXPECT_EQ(parsed->coordinate.longitude, c.longitude);
    }
  }
}

TEST_F(LocationManagerTest, TheHostsVariableSetsTheServiceAndABadOneLeavesTheDefault) {
  ::setenv(LocationService::kVariable, "denied", 1);
  EXPECT_EQ(CLLocationManager::authorizationStatus(), CLAuthorizationStatus::denied);
  ::setenv(LocationService::kVariable, "12.5,-3", 1);
  // The first read fixes the setting: changing the variable to "12.5,-3" still reports denied
  // until the service is reset.
  EXPECT_EQ(LocationService::setting().kind, Kind::denied) << "read once, until reset";

  LocationService::resetForTesting();
  auto setting = LocationService::setting();
  EXPECT_EQ(setting.kind, Kind::position);
  EXPECT_EQ(setting.coordinate.latitude, 12.5);
  EXPECT_EQ(setting.coordinate.longitude, -3);

  ::setenv(LocationService::kVariable, "somewhere", 1);
  LocationService::resetForTesting();
  setting = LocationService::setting();
  ::unsetenv(LocationService::kVariable);
  // "somewhere" does not parse, so the default position (latitude 30.0444, authorizedWhenInUse)
  // stays.
  EXPECT_EQ(setting.kind, Kind::position);
  EXPECT_EQ(setting.coordinate.latitude, 30.0444);
  EXPECT_EQ(CLLocationManager::authorizationStatus(), CLAuthorizationStatus::authorizedWhenInUse);
}

TEST_F(LocationManagerTest, EachSettingAnswersAOneShotRequestLaterAndOnce) {
  struct Case {
    Kind kind;
    CLAuthorizationStatus status;
    std::size_t updates;
    std::size_t locations;
    std::optional<long> errorCode;
  };
  // fail reports error code 0, denied and undetermined report code 1, empty gives one update
  // holding no locations, and silent gives nothing at all.
  const Case cases[] = {
      {Kind::position, CLAuthorizationStatus::authorizedWhenInUse, 1, 1, std::nullopt},
      {Kind::empty, CLAuthorizationStatus::authorizedWhenInUse, 1, 0, std::nullopt},
      {Kind::fail, CLAuthorizationStatus::authorizedWhenInUse, 0, 0, 0},
      {Kind::denied, CLAuthorizationStatus::denied, 0, 0, 1},
      {Kind::undetermined, CLAuthorizationStatus::notDetermined, 0, 0, 1},
      {Kind::silent, CLAuthorizationStatus::authorizedWhenInUse, 0, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // Every kind gets a coordinate, but only position reports it in an update.
    LocationService::set({.kind = c.kind, .coordinate = {-33.5, 151.25}});
    EXPECT_EQ(CLLocationManager::authorizationStatus(), c.status);
    auto recorder = std::make_shared<Recorder>();
    auto manager = managerWith(recorder);
    manager->requestLocation();
    EXPECT_TRUE(recorder->updates.empty() && recorder->errorCodes.empty()) << "never from inside the call";
    // Moves the manual clock five minutes and pumps, so an answer the service schedules after a
    // delay runs too.
    advance(std::chrono::minutes(5));

    ASSERT_EQ(recorder->updates.size(), c.updates);
    if (c.updates == 1) {
      ASSERT_EQ(recorder->updates[0].size(), c.locations);
      if (c.locations == 1) {
        EXPECT_EQ(recorder->updates[0][0].coordinate.latitude, -33.5);
        EXPECT_EQ(recorder->updates[0][0].coordinate.longitude, 151.25);
      }
    }
    ASSERT_EQ(recorder->errorCodes.size(), c.errorCode ? 1u : 0u);
    if (c.errorCode) {
      EXPECT_EQ(recorder->errorCodes[0], *c.errorCode);
      // The text is built from the code, e.g. code 1 ends in "(kCLErrorDomain error 1.)".
      EXPECT_EQ(recorder->errorTexts[0], "The operation couldn\u2019t be completed. (kCLErrorDomain error " +
                                             std::to_string(*c.errorCode) + ".)");
    }
  }
}

TEST_F(LocationManagerTest, AManagerReleasedBeforeItsAnswerGetsNone) {
  auto recorder = std::make_shared<Recorder>();
  auto manager = managerWith(recorder);
  manager->requestLocation();
  manager->startUpdatingLocation();
  // Releasing the manager before the pump cancels both the one-shot answer and the started stream.
  manager.reset();
  pump();
  EXPECT_TRUE(recorder->updates.empty());

  // A delegate that went away is simply not called.
  auto kept = managerWith(recorder);
  kept->requestLocation();
  recorder.reset();
  // Nothing is asserted here: the test passes if the pump does not call the recorder that was
  // released.
  pump();
}

TEST_F(LocationManagerTest, ContinuousUpdatesFollowTheHostUntilStopped) {
  auto recorder = std::make_shared<Recorder>();
  auto manager = managerWith(recorder);
  EXPECT_EQ(manager->desiredAccuracy(), kCLLocationAccuracyHundredMeters);
  manager->setDesiredAccuracy(kCLLocationAccuracyBest);
  EXPECT_EQ(manager->desiredAccuracy(), kCLLocationAccuracyBest);
  manager->requestWhenInUseAuthorization();
  EXPECT_EQ(LocationService::whenInUseRequests(), 1);

  manager->startUpdatingLocation();
  // Starting twice still gives a single update on the next pump, not two.
  manager->startUpdatingLocation();
  pump();
  ASSERT_EQ(recorder->updates.size(), 1u);

  // A new setting reaches a running stream as a fresh update.
  LocationService::set({.kind = Kind::position, .coordinate = {1.5, 2.5}});
  pump();
  ASSERT_EQ(recorder->updates.size(), 2u);
  EXPECT_EQ(recorder->updates[1][0].coordinate.latitude, 1.5);
  EXPECT_TRUE(recorder->statuses.empty()) << "the status did not change";

  LocationService::set({.kind = Kind::denied});
  pump();
  // Switching to denied reports both a status change and error code 1.
  EXPECT_EQ(recorder->statuses, std::vector{CLAuthorizationStatus::denied});
  EXPECT_EQ(recorder->errorCodes, std::vector<long>{1});

  manager->stopUpdatingLocation();
  LocationService::set({.kind = Kind::position});
  pump();
  // After stopping, a new position brings no update, and the count of when-in-use requests still
  // matches the one request made.
  EXPECT_EQ(recorder->updates.size(), 2u);
  EXPECT_EQ(LocationService::whenInUseRequests(), 1);
}

TEST_F(LocationManagerTest, AnswersComeOnTheQueueTheManagerWasCreatedFor) {
  auto queue = std::make_shared<dispatch::SerialQueue>("location.test");
  auto recorder = std::make_shared<Recorder>();
  std::shared_ptr<CLLocationManager> manager;
  std::thread::id queueThread;
  std::atomic<bool> done{false};
  queue->async([&] {
    queueThread = std::this_thread::get_id();
    manager = CLLocationManager::create(queue);
    manager->setDelegate(recorder);
    manager->requestLocation();
    // Queued after the request; the check below depends on the answer already being queued on this
    // serial queue before this task.
    queue->async([&] { done = true; });
  });
  ASSERT_TRUE(dispatch::RunLoop::main().runUntil([&] { return done.load(); }));
  ASSERT_EQ(recorder->threads.size(), 1u);
  EXPECT_EQ(recorder->threads[0], queueThread);

  std::atomic<bool> released{false};
  // The manager is released on its own queue, and the wait keeps the locals this task captures by
  // reference alive until it has run.
  queue->async([&] {
    manager.reset();
    released = true;
  });
  ASSERT_TRUE(dispatch::RunLoop::main().runUntil([&] { return released.load(); }));
}

}  // namespace
}  // namespace platform::device
