/*
 * The onboarding location screen. It takes its view model from the registry unless a subclass
 * passes one, binds it in bind(), turns the two button taps into inputs, and maps each output to
 * one screen state. It also holds the programmatic nib builder the screen is loaded from.
 * viewDidLoad must set the base viewModel before the base set-up binds it. handle asserts the main
 * queue for every output.
 */
#include "TalvexFramework/steps/contact_credentials/device_location/device_location_view_controller.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/steps/contact_credentials/step_theme.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/nib.h"
#include "platform/ui/screen.h"

namespace talvex {

namespace ui = platform::ui;

// Both use cases are resolved by name at construction, so the registry must hold them before this
// screen is made.
DeviceLocationViewController::DeviceLocationViewController(std::optional<std::string> nibName,
                                                           std::shared_ptr<const platform::foundation::Bundle> bundle)
    : DeviceLocationScreen(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<DeviceLocationViewModel>(
          DIContainer::shared().resolve<GetDeviceLocationUseCase>("GetDeviceLocationUseCase"),
          DIContainer::shared().resolve<SendLocationInfoUseCase>("SendLocationInfoUseCase"),
          AppConfigurationsViewModel::shared())) {}

// For subclasses whose view model sends the position through another call.
DeviceLocationViewController::DeviceLocationViewController(std::optional<std::string> nibName,
                                                           std::shared_ptr<const platform::foundation::Bundle> bundle,
                                                           std::shared_ptr<DeviceLocationViewModel> screenViewModel)
    : DeviceLocationScreen(std::move(nibName), std::move(bundle)), screenViewModel_(std::move(screenViewModel)) {}

void DeviceLocationViewController::locationSent() {
  // Subclasses override this for flows that continue somewhere other than the onboarding engine.
  screenViewModel_->configurationViewModel()->navigateToNextStep(sharedAs<DeviceLocationViewController>());
}

void DeviceLocationViewController::viewDidLoad() {
  // Must come before the base viewDidLoad, which binds the view model set before it. Without this
  // line there would be none to bind.
  viewModel = screenViewModel_;
  DeviceLocationScreen::viewDidLoad();
}

void DeviceLocationViewController::bind() {
  bindError();
  // The inline loader replaces the base overlay for this screen.
  bindInlineLoading(screenViewModel_->isLoading());
  bindOutputs(*this, screenViewModel_->transform(input.eraseToAnyPublisher(), cancellables),
              [](const std::shared_ptr<DeviceLocationViewController>& self,
                 const DeviceLocationViewModel::Output& output) { self->handle(output); });
}

void DeviceLocationViewController::handle(const DeviceLocationViewModel::Output& output) {
  platform::dispatch::assertOnMainQueue();
  std::visit(Overloaded{[this](const DeviceIdFetched& fetched) { showPosition(fetched.info); },
                        [this](const DeviceLocationViewModel::FetchingFailed& failed) { showFailure(failed.error); },
                        [this](const LocationSentSuccessfully&) { locationSent(); }},
             output);
}

void DeviceLocationViewController::startButtonAction() {
  // The button goes at once, so that it cannot be tapped again before the position comes.
  showLoading(true);
  // showLoading(true) has already hidden the start button, so a second tap cannot send GetDeviceId
  // again.
  input.send(DeviceLocationViewModel::GetDeviceId{});
}

// No check here: the view model ignores a submission without both coordinates.
void DeviceLocationViewController::continueClicked() { input.send(DeviceLocationViewModel::SubmitDeviceLocation{}); }

namespace {

// The illustration and the map share the upper half; the text under them, then the settings
// button, the start button and the inline loader in the start button's place.
std::vector<std::shared_ptr<ui::UIView>> deviceLocationNib(ui::UIResponder* owner) {
  const NibOutlets<DeviceLocationScreen> outlets(owner);
  // On a 390 by 844 screen, the image is at x 85 and the map spans 24 to 366. The settings button
  // sits at y 654 and the start button at y 724.
  const auto screen = ui::UIScreen::bounds();
  const auto width = screen.size.width;
  const auto height = screen.size.height;
  auto root = nibRootView();
  auto image =
      outlets.connect(&DeviceLocationScreen::deviceLocationImageView,
                      named<ui::UIImageView>("deviceLocationImageView", ui::CGRect{width / 2 - 110, 140, 220, 220}));
  image->image = templateImage("locationStepImage1");
  image->contentMode = ui::UIViewContentMode::scaleAspectFit;
  auto map = outlets.connect(&DeviceLocationScreen::mapView,
                             named<ui::MKMapView>("mapView", ui::CGRect{24, 120, width - 48, 260}));
  auto text = outlets.connect(&DeviceLocationScreen::textLbl,
                              named<ui::UILabel>("textLbl", ui::CGRect{24, 400, width - 48, 80}));
  text->numberOfLines = 0;
  text->textAlignment = ui::NSTextAlignment::center;
  auto settings = outlets.connect(&DeviceLocationScreen::settingsButton,
                                  named<CustomButton>("settingsButton", ui::CGRect{24, height - 190, width - 48, 48}));
  auto start = outlets.connect(&DeviceLocationScreen::startButton,
                               named<CustomButton>("startButton", ui::CGRect{24, height - 120, width - 48, 48}));
  auto indicator =
      outlets.connect(&DeviceLocationScreen::loadingIndicator, named<ui::UIActivityIndicatorView>("loadingIndicator"));
  // The 40 by 40 frame is centred on the start button. On an 844-high screen the indicator spans
  // 728 to 768, and the button spans 724 to 772, so both centres are at 748.
  indicator->setFrame({width / 2 - 20, height - 116, 40, 40});
  addSubviews(*root, {image, map, text, settings, start, indicator});
  return {root};
}

}  // namespace

// The default name, the one the onboarding screen loads.
void registerDeviceLocationNib() { registerDeviceLocationNib("DeviceLocationViewController"); }

void registerDeviceLocationNib(const std::string& name) {
  // The same builder serves any name, so a screen of the same shape can register its own.
  ui::UINib::registerNib(name, frameworkBundle().get(), &deviceLocationNib);
}

}  // namespace talvex
