/*
 * Sets up the views shared by the location screens and moves them between three states:
 * explaining, loading, and showing a position or a failure. viewDidLoad hides the indicator, map
 * and settings button and wires the buttons. showPosition rewires the start button from
 * startButtonAction to continueClicked. showFailure shows the settings button only for code 1. The
 * loading flag arrives through bindInlineLoading, which moves it to the main queue because every
 * show method asserts that queue.
 */
#include "TalvexFramework/steps/contact_credentials/device_location/device_location_screen.h"

#include <charconv>

#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/steps/contact_credentials/step_theme.h"
#include "platform/device/application.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

namespace ui = platform::ui;
namespace device = platform::device;
using platform::dispatch::DispatchQueue;

namespace {

// The text as degrees; 0 when it does not read as a number.
double degrees(const std::optional<std::string>& text) {
  double value = 0;
  if (!text) return 0;
  // The whole text must parse. "12.5" gives 12.5; "12.5N" stops at 'N' and gives 0; an empty
  // string is an error and gives 0.
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  return error == std::errc() && end == text->data() + text->size() ? value : 0;
}

}  // namespace

DeviceLocationScreen::DeviceLocationScreen(std::optional<std::string> nibName,
                                           std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      locationManager_(device::CLLocationManager::create()) {}

void DeviceLocationScreen::viewDidLoad() {
  BaseViewController::viewDidLoad();
  // The screen must be owned by a shared_ptr for sharedAs to work.
  const auto self = sharedAs<DeviceLocationScreen>();

  auto indicator = loadingIndicator.lock();
  // With hidesWhenStopped, stopAnimating() in showLoading also hides the indicator, so the false
  // branch never calls setHidden(true).
  indicator->hidesWhenStopped = true;
  indicator->setHidden(true);
  auto settings = settingsButton.lock();
  settings->setHidden(true);
  settings->setTitle(localized("settings"), ui::UIControlState::normal);
  settings->addTarget(self, &DeviceLocationScreen::settingsClicked, ui::touchUpInside);
  auto start = startButton.lock();
  start->setTitle(localized("getLocationButtonText"), ui::UIControlState::normal);
  start->addTarget(self, &DeviceLocationScreen::startButtonAction, ui::touchUpInside);

  auto text = textLbl.lock();
  text->font = regularFontOf(17);
  text->text = localized("getLocationText");

  auto map = mapView.lock();
  map->setHidden(true);
  // The map is hidden until showPosition. It takes no touches, so it only displays the position.
  map->layer().cornerRadius = 20;
  map->isZoomEnabled = false;
  map->isScrollEnabled = false;
  map->isUserInteractionEnabled = false;
  map->showsUserLocation = true;

  locationManager_->setDesiredAccuracy(device::kCLLocationAccuracyBest);
  locationManager_->requestWhenInUseAuthorization();
  locationManager_->startUpdatingLocation();
}

void DeviceLocationScreen::bindInlineLoading(const std::optional<LoadingSubject>& isLoading) {
  // Without a subject nothing is bound, and the start button simply stays visible.
  if (!isLoading) return;
  std::weak_ptr<DeviceLocationScreen> weak = sharedAs<DeviceLocationScreen>();
  // Loading values are sent on the reply's queue; showLoading asserts the main queue, hence the
  // hop.
  isLoading->eraseToAnyPublisher()
      .receive(DispatchQueue::main())
      .sink([](const platform::reactive::Completion&) {},
            [weak](bool loading) {
              // The subscription is stored in the screen's own cancellables, so a strong capture
              // would keep the screen alive through that cycle.
              if (auto self = weak.lock()) self->showLoading(loading);
            })
      .store(cancellables);
}

void DeviceLocationScreen::showLoading(bool loading) {
  platform::dispatch::assertOnMainQueue();
  auto indicator = loadingIndicator.lock();
  auto start = startButton.lock();
  if (loading) {
    start->setHidden(true);
    indicator->startAnimating();
    indicator->setHidden(false);
  } else {
    indicator->stopAnimating();
    start->setHidden(false);
  }
}

void DeviceLocationScreen::showPosition(const DeviceIdInfo& info) {
  platform::dispatch::assertOnMainQueue();
  deviceLocationImageView.lock()->setHidden(true);
  textLbl.lock()->text = localized("locationSuccessText");
  auto start = startButton.lock();
  start->setTitle(localized("continue"), ui::UIControlState::normal);
  // From now on the button sends the position it shows.
  const auto self = sharedAs<DeviceLocationScreen>();
  // The old target is removed first, so one tap does not fire both startButtonAction and
  // continueClicked.
  start->removeTarget(self.get(), ui::touchUpInside);
  start->addTarget(self, &DeviceLocationScreen::continueClicked, ui::touchUpInside);
  auto map = mapView.lock();
  // The span is 0.003 degrees in each direction, animated. A missing or unparsable coordinate
  // becomes 0 through degrees(), so the map is centred on 0 on that axis.
  map->setRegion({.center = {degrees(info.latitude), degrees(info.longitude)}, .span = {0.003, 0.003}}, true);
  map->setHidden(false);
}

void DeviceLocationScreen::showFailure(const std::shared_ptr<const DataProviderError>& error) {
  platform::dispatch::assertOnMainQueue();
  textLbl.lock()->text = localized("locationAccessFailureMessage");
  // The error may be null; then, as for any code other than 1, only the failure text changes.
  if (error && error->code() == 1) settingsButton.lock()->setHidden(false);
}

void DeviceLocationScreen::settingsClicked() {
  // The completion's result is ignored.
  device::UIApplication::shared().open(device::UIApplication::openSettingsURLString, [](bool) {});
}

}  // namespace talvex
