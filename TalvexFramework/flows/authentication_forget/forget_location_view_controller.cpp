/*
 * Plugs the forget flow's view model into the shared location screen. The button overrides turn
 * taps into GetDeviceId and SubmitDeviceLocation inputs. handle maps each output to the base
 * screen's position display, its failure display or the forget success popup. bind ties errors to
 * the screen and uses bindInlineLoading with the view model's isLoading rather than bindLoading.
 */
#include "TalvexFramework/flows/authentication_forget/forget_location_view_controller.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/flows/authentication_forget/forget_use_cases.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

ForgetDeviceLocationViewController::ForgetDeviceLocationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : DeviceLocationScreen(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<ForgetDeviceLocationViewModel>(
          DIContainer::shared().resolve<GetDeviceLocationUseCase>("GetDeviceLocationUseCase"),
          DIContainer::shared().resolve<SendForgetLocationInfoUseCase>("SendForgetLocationInfoUseCase"))) {}

void ForgetDeviceLocationViewController::viewDidLoad() {
  // Set before the base viewDidLoad, so the base screen sees this screen's view model from its own
  // setup on.
  viewModel = screenViewModel_;
  DeviceLocationScreen::viewDidLoad();
}

void ForgetDeviceLocationViewController::bind() {
  bindError();
  bindInlineLoading(screenViewModel_->isLoading());
  bindOutputs(*this, screenViewModel_->transform(input.eraseToAnyPublisher(), cancellables),
              [](const std::shared_ptr<ForgetDeviceLocationViewController>& self,
                 const ForgetLocationOutput::Type& output) { self->handle(output); });
}

void ForgetDeviceLocationViewController::handle(const ForgetLocationOutput::Type& output) {
  // The assertion requires bindOutputs to deliver on the main queue, even for outputs the view
  // model sends on the URL session's queue.
  platform::dispatch::assertOnMainQueue();
  std::visit(Overloaded{[this](const ForgetLocationOutput::DeviceIdFetched& fetched) { showPosition(fetched.info); },
                        [this](const ForgetLocationOutput::FetchingFailed& failed) { showFailure(failed.error); },
                        [this](const ForgetLocationOutput::LocationSentSuccessfully&) { showForgetSuccessPopup(); }},
             output);
}

void ForgetDeviceLocationViewController::startButtonAction() {
  // The button goes at once, so that it cannot be tapped again before the position comes.
  showLoading(true);
  input.send(ForgetLocationInput::GetDeviceId{});
}

// Sent on every tap; the view model drops it while locating or without a kept position.
void ForgetDeviceLocationViewController::continueClicked() { input.send(ForgetLocationInput::SubmitDeviceLocation{}); }

}  // namespace talvex
