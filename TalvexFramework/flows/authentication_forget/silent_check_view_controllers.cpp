#include <iostream>

#include "TalvexFramework/core/device/vendor_identifier.h"
#include "TalvexFramework/flows/authentication_forget/authentication_device_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_session_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/internal/authentication_screen_kit.h"
#include "TalvexFramework/flows/authentication_forget/national_id_or_passport_expiration_authentication_view_controller.h"
#include "TalvexFramework/flows/authentication_forget/same_udid_authentication_view_controller.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

using platform::dispatch::DispatchQueue;

namespace {

// The screen's bind(): errors and loading as the base shows them, and the step's success output
// moves the engine on.
template <class Screen, class Model, class Input>
void bindCheck(Screen& screen, const std::shared_ptr<Model>& model,
               const platform::reactive::PassthroughSubject<Input>& input) {
  screen.bindError();
  screen.bindLoading();
  std::weak_ptr<Screen> weak = screen.template sharedAs<Screen>();
  model->transform(input.eraseToAnyPublisher(), screen.cancellables)
      .receive(DispatchQueue::main())
      .sink([](const platform::reactive::Completion&) {},
            [weak](const typename Model::Output&) {
              auto self = weak.lock();
              if (!self) {
                std::cout << "bind()" << std::endl;
                return;
              }
              moveOnAfterCheck(*self, *self->screenViewModel()->authenticationConfigurationsViewModel());
            })
      .store(screen.cancellables);
}

}  // namespace

SameUDIDAuthenticationViewController::SameUDIDAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<SameUDIDAuthenticationViewModel>(
          internal::resolved<AuthenticationConfigurationsViewModel>("AuthenticationConfigurationsViewModel"),
          internal::resolved<AuthenticateUsingSameUDIDUseCase>("AuthenticateUsingSameUDIDUseCase"))) {}

void SameUDIDAuthenticationViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  input_.send(SameUDIDAuthenticationInput::SubmitDeviceUDID{vendorIdentifierText()});
}

void SameUDIDAuthenticationViewController::bind() { bindCheck(*this, screenViewModel_, input_); }

NationalIDOrPassportExpirationAuthenticationViewController::NationalIDOrPassportExpirationAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<NationalIDOrPassportExpirationAuthenticationViewModel>(
          internal::resolved<AuthenticationConfigurationsViewModel>("AuthenticationConfigurationsViewModel"),
          internal::resolved<AuthenticateIdOrPassportExpirationUseCase>("AuthenticateIdOrPassportExpirationUseCase"))) {
}

void NationalIDOrPassportExpirationAuthenticationViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  input_.send(NationalIDOrPassportExpirationAuthenticationInput::AuthenticateExpiration{});
}

void NationalIDOrPassportExpirationAuthenticationViewController::bind() { bindCheck(*this, screenViewModel_, input_); }

}  // namespace talvex
