#include "TalvexFramework/steps/contact_credentials/device_location/device_location_view_controller.h"

#include <charconv>
#include <iostream>

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/steps/contact_credentials/step_theme.h"
#include "platform/device/application.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/nib.h"
#include "platform/ui/screen.h"

namespace talvex {

namespace ui = platform::ui;
namespace device = platform::device;
using platform::dispatch::DispatchQueue;

namespace {

// The text as degrees; 0 when it does not read as a number.
double degrees(const std::optional<std::string>& text) {
  double value = 0;
  if (!text) return 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  return error == std::errc() && end == text->data() + text->size() ? value : 0;
}

}  // namespace

DeviceLocationViewController::DeviceLocationViewController(std::optional<std::string> nibName,
                                                           std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      locationManager_(device::CLLocationManager::create()),
      screenViewModel_(std::make_shared<DeviceLocationViewModel>(
          DIContainer::shared().resolve<GetDeviceLocationUseCase>("GetDeviceLocationUseCase"),
          DIContainer::shared().resolve<SendLocationInfoUseCase>("SendLocationInfoUseCase"),
          AppConfigurationsViewModel::shared())) {}

DeviceLocationViewController::DeviceLocationViewController(std::optional<std::string> nibName,
                                                           std::shared_ptr<const platform::foundation::Bundle> bundle,
                                                           std::shared_ptr<DeviceLocationViewModel> screenViewModel)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      locationManager_(device::CLLocationManager::create()),
      screenViewModel_(std::move(screenViewModel)) {}

void DeviceLocationViewController::locationSent() {
  screenViewModel_->configurationViewModel()->navigateToNextStep(sharedAs<DeviceLocationViewController>());
}

void DeviceLocationViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  const auto self = sharedAs<DeviceLocationViewController>();

  auto indicator = loadingIndicator.lock();
  indicator->hidesWhenStopped = true;
  indicator->setHidden(true);
  auto settings = settingsButton.lock();
  settings->setHidden(true);
  settings->setTitle(localized("settings"), ui::UIControlState::normal);
  settings->addTarget(self, &DeviceLocationViewController::settingsClicked, ui::touchUpInside);
  auto start = startButton.lock();
  start->setTitle(localized("getLocationButtonText"), ui::UIControlState::normal);
  start->addTarget(self, &DeviceLocationViewController::startButtonAction, ui::touchUpInside);

  auto text = textLbl.lock();
  text->font = regularFontOf(17);
  text->text = localized("getLocationText");

  auto map = mapView.lock();
  map->setHidden(true);
  map->layer().cornerRadius = 20;
  map->isZoomEnabled = false;
  map->isScrollEnabled = false;
  map->isUserInteractionEnabled = false;
  map->showsUserLocation = true;

  locationManager_->setDesiredAccuracy(device::kCLLocationAccuracyBest);
  locationManager_->requestWhenInUseAuthorization();
  locationManager_->startUpdatingLocation();
}

void DeviceLocationViewController::bind() {
  bindError();
  std::weak_ptr<DeviceLocationViewController> weak = sharedAs<DeviceLocationViewController>();
  if (auto loading = screenViewModel_->isLoading()) {
    loading->eraseToAnyPublisher()
        .receive(DispatchQueue::main())
        .sink([](const platform::reactive::Completion&) {},
              [weak](bool isLoading) {
                if (auto self = weak.lock()) self->showLoading(isLoading);
              })
        .store(cancellables);
  }
  screenViewModel_->transform(input.eraseToAnyPublisher(), cancellables)
      .receive(DispatchQueue::main())
      .sink([](const platform::reactive::Completion&) {},
            [weak](const DeviceLocationViewModel::Output& output) {
              auto self = weak.lock();
              if (!self) {
                std::cout << "bind()" << std::endl;
                return;
              }
              self->handle(output);
            })
      .store(cancellables);
}

void DeviceLocationViewController::showLoading(bool loading) {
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

void DeviceLocationViewController::handle(const DeviceLocationViewModel::Output& output) {
  platform::dispatch::assertOnMainQueue();
  std::visit(
      Overloaded{
          [this](const DeviceIdFetched& fetched) {
            deviceLocationImageView.lock()->setHidden(true);
            textLbl.lock()->text = localized("locationSuccessText");
            auto start = startButton.lock();
            start->setTitle(localized("continue"), ui::UIControlState::normal);
            // From now on the button sends the position it shows.
            start->removeTarget(this, ui::touchUpInside);
            start->addTarget(sharedAs<DeviceLocationViewController>(), &DeviceLocationViewController::continueClicked,
                             ui::touchUpInside);
            auto map = mapView.lock();
            map->setRegion({.center = {degrees(fetched.info.latitude), degrees(fetched.info.longitude)},
                            .span = {0.003, 0.003}},
                           true);
            map->setHidden(false);
          },
          [this](const DeviceLocationViewModel::FetchingFailed& failed) {
            textLbl.lock()->text = localized("locationAccessFailureMessage");
            if (failed.error && failed.error->code() == 1) settingsButton.lock()->setHidden(false);
          },
          [this](const LocationSentSuccessfully&) { locationSent(); }},
      output);
}

void DeviceLocationViewController::startButtonAction() {
  // The button goes at once, so that it cannot be tapped again before the position comes.
  showLoading(true);
  input.send(DeviceLocationViewModel::GetDeviceId{});
}

void DeviceLocationViewController::continueClicked() { input.send(DeviceLocationViewModel::SubmitDeviceLocation{}); }

void DeviceLocationViewController::settingsClicked() {
  device::UIApplication::shared().open(device::UIApplication::openSettingsURLString, [](bool) {});
}

namespace {

template <class T, class... Args>
std::shared_ptr<T> named(std::string identifier, Args&&... args) {
  auto view = std::make_shared<T>(std::forward<Args>(args)...);
  view->accessibilityIdentifier = std::move(identifier);
  return view;
}

// The illustration and the map share the upper half; the text under them, then the settings
// button, the start button and the inline loader in the start button's place.
std::vector<std::shared_ptr<ui::UIView>> deviceLocationNib(ui::UIResponder* owner) {
  const auto screen = ui::UIScreen::bounds();
  const auto width = screen.size.width;
  const auto height = screen.size.height;
  auto root = named<ui::UIView>("view", screen);
  auto image = named<ui::UIImageView>("deviceLocationImageView", ui::CGRect{width / 2 - 110, 140, 220, 220});
  image->image = templateImage("locationStepImage1");
  image->contentMode = ui::UIViewContentMode::scaleAspectFit;
  auto map = named<ui::MKMapView>("mapView", ui::CGRect{24, 120, width - 48, 260});
  auto text = named<ui::UILabel>("textLbl", ui::CGRect{24, 400, width - 48, 80});
  text->numberOfLines = 0;
  text->textAlignment = ui::NSTextAlignment::center;
  auto settings = named<CustomButton>("settingsButton", ui::CGRect{24, height - 190, width - 48, 48});
  auto start = named<CustomButton>("startButton", ui::CGRect{24, height - 120, width - 48, 48});
  auto indicator = named<ui::UIActivityIndicatorView>("loadingIndicator");
  indicator->setFrame({width / 2 - 20, height - 116, 40, 40});
  for (const std::shared_ptr<ui::UIView>& view :
       std::initializer_list<std::shared_ptr<ui::UIView>>{image, map, text, settings, start, indicator}) {
    root->addSubview(view);
  }
  if (auto screenOwner = dynamic_cast<DeviceLocationViewController*>(owner)) {
    screenOwner->deviceLocationImageView = image;
    screenOwner->mapView = map;
    screenOwner->textLbl = text;
    screenOwner->settingsButton = settings;
    screenOwner->startButton = start;
    screenOwner->loadingIndicator = indicator;
  }
  return {root};
}

}  // namespace

void registerDeviceLocationNib() {
  ui::UINib::registerNib("DeviceLocationViewController", frameworkBundle().get(), &deviceLocationNib);
}

void registerDeviceLocationNib(const std::string& name) {
  ui::UINib::registerNib(name, frameworkBundle().get(), &deviceLocationNib);
}

}  // namespace talvex
