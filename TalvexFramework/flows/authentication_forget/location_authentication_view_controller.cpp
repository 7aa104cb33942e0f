#include "TalvexFramework/flows/authentication_forget/location_authentication_view_controller.h"

#include <iostream>

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/flows/authentication_forget/authentication_device_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/internal/authentication_screen_kit.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "TalvexFramework/uikit/base/finish_with_failure.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

namespace ui = platform::ui;
using platform::dispatch::DispatchQueue;

LocationAuthenticationViewController::LocationAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<LocationAuthenticationViewModel>(
          internal::resolved<AuthenticationConfigurationsViewModel>("AuthenticationConfigurationsViewModel"),
          internal::resolved<GetDeviceLocationUseCase>("GetDeviceLocationUseCase"),
          internal::resolved<AuthenticateDeviceLocationUseCase>("AuthenticateDeviceLocationUseCase"))) {}

void LocationAuthenticationViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  input_.send(LocationAuthenticationInput::GetDeviceId{});
}

void LocationAuthenticationViewController::bind() {
  bindError();
  bindLoading();
  std::weak_ptr<LocationAuthenticationViewController> weak = sharedAs<LocationAuthenticationViewController>();
  screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables)
      .receive(DispatchQueue::main())
      .sink([](const platform::reactive::Completion&) {},
            [weak](const LocationAuthenticationViewModel::Output& output) {
              auto self = weak.lock();
              if (!self) {
                std::cout << "bind()" << std::endl;
                return;
              }
              self->handle(output);
            })
      .store(cancellables);
}

void LocationAuthenticationViewController::handle(const LocationAuthenticationViewModel::Output& output) {
  std::visit(Overloaded{
                 [](const LocationAuthenticationOutput::DeviceIdFetched&) {},
                 [this](const LocationAuthenticationOutput::FetchingFailed&) { showFetchingFailure(); },
                 [this](const LocationAuthenticationOutput::LocationSentSuccessfully&) {
                   moveOnAfterCheck(*this, *screenViewModel_->authenticationConfigurationsViewModel());
                 },
             },
             output);
}

// No position: the only way on is out, with the host told why.
void LocationAuthenticationViewController::showFetchingFailure() {
  std::weak_ptr<LocationAuthenticationViewController> weak = sharedAs<LocationAuthenticationViewController>();
  CustomPopupVC::presentOver(*this, CustomPopupVC::make({.firstButtonAction =
                                                             [weak](ui::UIViewController&) {
                                                               auto self = weak.lock();
                                                               if (!self) return;
                                                               finishWithFailure(
                                                                   TalvexError(texts::locationAccessFailed()), self);
                                                             },
                                                         .firstButtonTitle = texts::exitText(),
                                                         .bodyText = "locationAccessFailureMessage",
                                                         .popupType = PopupType::error,
                                                         .hasCloseButton = false}));
}

void LocationAuthenticationViewController::startButtonAction() {
  input_.send(LocationAuthenticationInput::GetDeviceId{});
}

void LocationAuthenticationViewController::continueClicked() {
  input_.send(LocationAuthenticationInput::SubmitDeviceLocation{});
}

}  // namespace talvex
