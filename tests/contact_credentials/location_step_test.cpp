// The location step driven as an applicant drives it, against the in-process gateway in the local
// and the staging environment, with the device's location service set up per case.
#include <gtest/gtest.h>

#include "TalvexFramework/steps/contact_credentials/device_location/device_location_view_controller.h"
#include "contact_credentials/step_screen_support.h"
#include "platform/device/application.h"
#include "platform/device/location_manager.h"

namespace talvex::testing {
namespace {

namespace device = platform::device;
using Kind = device::LocationSetting::Kind;

// failed() compares the label with this text exactly, so it must match the screen's wording
// character for character, including the lowercase "please".
constexpr const char* kFailureText =
    "Couldn't get your location. please check location access from the app settings and try again";

// Every case opens the screen through open(), which fixes the location service's answer first. The
// helpers then read the screen's weak outlets by locking them at the moment of use.
class LocationStepTest : public StepScreenTest {
 protected:
  // The location service and the record of opened URLs are process-wide, so both are reset before
  // each case and the service again after it; otherwise one case's setting or settings URL would
  // carry into the next.
  LocationStepTest() {
    device::LocationService::resetForTesting();
    device::UIApplication::shared().clearOpenedURLsForTesting();
  }
  ~LocationStepTest() override { device::LocationService::resetForTesting(); }

  // The setting is installed before the screen exists, so the screen's manager sees it from its
  // first request. When a navigation stack already exists, the screen is pushed by its storyboard
  // name; otherwise the step flow is opened with openStep and 6.
  void open(device::LocationSetting setting) {
    device::LocationService::set(setting);
    screen_ = navigation_ ? pushStepScreen<DeviceLocationViewController>("DeviceLocationViewController")
                          : openStep<DeviceLocationViewController>(6);
    ASSERT_TRUE(screen_);
  }
  void tapStart() { ASSERT_TRUE(screen_->startButton.lock()->tap()); }
  // An unset label reads as the empty string, so comparisons never deal with an empty optional.
  std::string text() const { return screen_->textLbl.lock()->text.value_or(""); }
  std::string startTitle() const { return screen_->startButton.lock()->currentTitle().value_or(""); }
  // The outcome is shown and the button is back.
  bool located() const { return !screen_->mapView.lock()->isHidden() && !screen_->startButton.lock()->isHidden(); }
  // The button must be visible too, so the failure text alone does not count as a finished
  // failure.
  bool failed() const { return text() == kFailureText && !screen_->startButton.lock()->isHidden(); }

  std::shared_ptr<DeviceLocationViewController> screen_;
};

TEST_P(LocationStepTest, AGrantedPositionIsShownOnAStillMapAndSentAsShortestTexts) {
  open({.kind = Kind::position, .coordinate = {30, 31.2357}});
  EXPECT_EQ(text(), "we are going to grab your current location please click on grab location");
  EXPECT_EQ(startTitle(), "Get Location");
  EXPECT_TRUE(screen_->settingsButton.lock()->isHidden());
  EXPECT_TRUE(screen_->mapView.lock()->isHidden());
  // The screen's own manager: best accuracy, permission asked, updating.
  EXPECT_EQ(screen_->locationManager()->desiredAccuracy(), device::kCLLocationAccuracyBest);
  EXPECT_TRUE(screen_->locationManager()->isUpdatingLocation());
  // Exactly one when-in-use request is made, since the service was reset in the constructor.
  EXPECT_EQ(device::LocationService::whenInUseRequests(), 1);

  tapStart();
  // The position arrives asynchronously, so the outcome is polled rather than read right after the
  // tap.
  ASSERT_TRUE(waitFor([&] { return located(); }));
  EXPECT_EQ(text(), "Location accessed successfully");
  EXPECT_EQ(startTitle(), "Continue");
  EXPECT_TRUE(screen_->deviceLocationImageView.lock()->isHidden());
  EXPECT_TRUE(screen_->settingsButton.lock()->isHidden());
  auto map = screen_->mapView.lock();
  // The region is centred on the reported coordinate with a fixed span of 0.003 in both
  // directions.
  EXPECT_EQ(map->region().center.latitude, 30);
  EXPECT_EQ(map->region().center.longitude, 31.2357);
  EXPECT_EQ(map->region().span.latitudeDelta, 0.003);
  EXPECT_EQ(map->region().span.longitudeDelta, 0.003);
  EXPECT_TRUE(map->showsUserLocation);
  EXPECT_FALSE(map->isZoomEnabled || map->isScrollEnabled || map->isUserInteractionEnabled);
  EXPECT_EQ(map->layer().cornerRadius, 20);

  // "Continue" sends, once however often it is tapped, and asks for no new position.
  tapStart();
  screen_->continueClicked();
  EXPECT_EQ(bodyOf(waitForPopup()), " Account successfully created");
  auto sent = requestsTo("/onboarding/LocationInfo");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  // Latitude 30 is sent as "30.0" while 31.2357 keeps its digits, so the integral value keeps one
  // decimal.
  EXPECT_EQ(nlohmann::json::parse(sent[0].body), (nlohmann::json{{"latitude", "30.0"}, {"longitude", "31.2357"}}));
  EXPECT_TRUE(device::UIApplication::shared().openedURLs().empty());
}

TEST_P(LocationStepTest, APositionThatCannotBeHadShowsTheFailureAndTheSettingsButton) {
  const Kind kinds[] = {Kind::denied, Kind::undetermined, Kind::fail, Kind::empty, Kind::silent};
  for (Kind kind : kinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    // This is cleared for each kind so that the check below sees only this kind's settings tap.
    device::UIApplication::shared().clearOpenedURLsForTesting();
    open({.kind = kind});
    tapStart();
    pump();
    if (kind == Kind::silent) {
      // Nothing comes: the inline loader turns until the provider gives up after 30 seconds.
      advance(29);
      EXPECT_TRUE(screen_->loadingIndicator.lock()->isAnimating());
      EXPECT_TRUE(screen_->startButton.lock()->isHidden());
      EXPECT_FALSE(failed());
    }
    ASSERT_TRUE(waitFor([&] { return failed(); }));
    EXPECT_FALSE(screen_->settingsButton.lock()->isHidden());
    EXPECT_FALSE(screen_->startButton.lock()->isHidden());
    EXPECT_FALSE(screen_->loadingIndicator.lock()->isAnimating());
    EXPECT_EQ(startTitle(), "Get Location");
    EXPECT_FALSE(located());

    ASSERT_TRUE(screen_->settingsButton.lock()->tap());
    pump();
    EXPECT_EQ(device::UIApplication::shared().openedURLs(), std::vector<std::string>{"app-settings:"});
    EXPECT_TRUE(requestsTo("/onboarding/LocationInfo").empty());
    // The screen is popped and time is advanced so that the next kind opens on a settled stack.
    navigation_->popViewController(false);
    advance(1);
  }
}

TEST_P(LocationStepTest, AfterAFailureASecondTryCanSucceedAndTheSettingsButtonStays) {
  open({.kind = Kind::denied});
  tapStart();
  ASSERT_TRUE(waitFor([&] { return failed(); }));
  device::LocationService::set({.kind = Kind::position, .coordinate = {-33.8688, 151.2093}});
  tapStart();
  ASSERT_TRUE(waitFor([&] { return located(); }));
  EXPECT_FALSE(screen_->settingsButton.lock()->isHidden());
  // The coordinate set after the failure is the one stored, kept as the text "-33.8688".
  EXPECT_EQ(screen_->screenViewModel()->deviceIdInfo()->latitude, "-33.8688");
}

TEST_P(LocationStepTest, ARefusedSubmissionShowsTheGatewaysMessageAndContinueMayBeTappedAgain) {
  open({.kind = Kind::position, .coordinate = {30.0444, 31.2357}});
  tapStart();
  ASSERT_TRUE(waitFor([&] { return located(); }));

  useScenario(scenarioFile("location_refused.json"));
  tapStart();
  auto shown = waitForPopup();
  EXPECT_EQ(bodyOf(shown), "Your location is outside the service area");
  shown->dismiss(false);
  advance(1);
  EXPECT_TRUE(located());
  EXPECT_EQ(startTitle(), "Continue");
  EXPECT_FALSE(screen_->startButton.lock()->isHidden());

  // A non-JSON body yields the generic message rather than a gateway message.
  useScenario(R"({"routes": {"/onboarding/LocationInfo": {"raw": "<html>", "contentType": "text/html"}}})");
  tapStart();
  shown = waitForPopup();
  EXPECT_EQ(bodyOf(shown), "Something went wrong");
  shown->dismiss(false);
  advance(1);

  useScenario("{}");
  tapStart();
  EXPECT_EQ(bodyOf(waitForPopup()), " Account successfully created");
  auto sent = requestsTo("/onboarding/LocationInfo");
  // All three attempts carry the coordinate from the first tap, so repeating "Continue" never asks
  // for a new position.
  ASSERT_EQ(sent.size(), 3u);
  for (const auto& request : sent) {
    EXPECT_EQ(nlohmann::json::parse(request.body), (nlohmann::json{{"latitude", "30.0444"}, {"longitude", "31.2357"}}));
  }
}

// Each test runs twice, once with "local" and once with "staging" as the parameter.
INSTANTIATE_TEST_SUITE_P(Environments, LocationStepTest, ::testing::Values("local", "staging"));

}  // namespace
}  // namespace talvex::testing
