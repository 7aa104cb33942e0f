/*
 * Drives the location check screen. It builds its view model from the authentication engine and
 * two use cases resolved at construction, hands it to the base class, and asks for the position as
 * soon as the view loads. Outputs come back through bindOutputs to handle(): success moves on
 * through moveOnAfterCheck, and a failed fetch shows a popup whose only button reports the failure
 * to the host.
 */
#include "TalvexFramework/flows/authentication_forget/location_authentication_view_controller.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/flows/authentication_forget/authentication_device_use_cases.h"
#include "TalvexFramework/flows/checks/internal/check_screen_kit.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "TalvexFramework/uikit/base/finish_with_failure.h"

namespace talvex {

namespace ui = platform::ui;

LocationAuthenticationViewController::LocationAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<LocationAuthenticationViewModel>(
          resolvedAuthenticationEngine(), internal::resolved<GetDeviceLocationUseCase>("GetDeviceLocationUseCase"),
          internal::resolved<AuthenticateDeviceLocationUseCase>("AuthenticateDeviceLocationUseCase"))) {}

void LocationAuthenticationViewController::viewDidLoad() {
  // viewModel is assigned before the base viewDidLoad runs, so the base class works with this
  // screen's view model from the start.
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  // The first fetch starts without any tap, once the base setup is done.
  input_.send(LocationAuthenticationInput::GetDeviceId{});
}

void LocationAuthenticationViewController::bind() {
  // These bind the base subjects for error and loading, so server refusals and the loader need no
  // handling in handle().
  bindError();
  bindLoading();
  bindOutputs(*this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
              [](const std::shared_ptr<LocationAuthenticationViewController>& self,
                 const LocationAuthenticationViewModel::Output& output) { self->handle(output); });
}

void LocationAuthenticationViewController::handle(const LocationAuthenticationViewModel::Output& output) {
  // DeviceIdFetched needs no action here, because the view model submits the position on its own.
  std::visit(Overloaded{
                 [](const LocationAuthenticationOutput::DeviceIdFetched&) {},
                 [this](const LocationAuthenticationOutput::FetchingFailed&) { showFetchingFailure(); },
                 [this](const LocationAuthenticationOutput::LocationSentSuccessfully&) {
                   // The next step is chosen from the engine's configuration held by the view
                   // model.
                   moveOnAfterCheck(*this, *screenViewModel_->authenticationConfigurationsViewModel());
                 },
             },
             output);
}

// No position: the only way on is out, with the host told why.
void LocationAuthenticationViewController::showFetchingFailure() {
  // The popup's action holds the screen only weakly; if the screen is gone, the tap does nothing.
  std::weak_ptr<LocationAuthenticationViewController> weak = sharedAs<LocationAuthenticationViewController>();
  CustomPopupVC::presentOver(*this, CustomPopupVC::make({.firstButtonAction =
                                                             [weak](ui::UIViewController&) {
                                                               auto self = weak.lock();
                                                               if (!self) return;
                                                               // With hasCloseButton false, this exit is the
                                                               // popup's only way out.
                                                               finishWithFailure(
                                                                   TalvexError(texts::locationAccessFailed()), self);
                                                             },
                                                         .firstButtonTitle = texts::exitText(),
                                                         .bodyText = "locationAccessFailureMessage",
                                                         .popupType = PopupType::error,
                                                         .hasCloseButton = false}));
}

void LocationAuthenticationViewController::startButtonAction() {
  // A repeat while a request is in flight is ignored by the view model's beginRequest().
  input_.send(LocationAuthenticationInput::GetDeviceId{});
}

void LocationAuthenticationViewController::continueClicked() {
  input_.send(LocationAuthenticationInput::SubmitDeviceLocation{});
}

}  // namespace talvex
