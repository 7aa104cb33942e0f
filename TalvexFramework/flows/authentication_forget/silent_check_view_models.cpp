#include "TalvexFramework/flows/authentication_forget/silent_check_view_models.h"

#include "TalvexFramework/flows/authentication_forget/authentication_device_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_session_use_cases.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

using platform::reactive::Completion;

SameUDIDAuthenticationViewModel::SameUDIDAuthenticationViewModel(
    std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
    std::shared_ptr<AuthenticateUsingSameUDIDUseCase> authenticateUsingSameUDIDUseCase)
    : AuthenticationStepViewModelBase(std::move(engine)),
      authenticateUsingSameUDIDUseCase_(std::move(authenticateUsingSameUDIDUseCase)) {}

void SameUDIDAuthenticationViewModel::handle(const Input& input) {
  if (!beginRequest()) return;
  const auto& submitted = std::get<SameUDIDAuthenticationInput::SubmitDeviceUDID>(input);
  const RequestHold self(shared_from_this());
  std::weak_ptr<SameUDIDAuthenticationViewModel> weak = self.get();
  authenticateUsingSameUDIDUseCase_->execute({.imei = submitted.udid})
      .sink(
          [self](const Completion& completion) {
            self->endRequest();
            self->sendLoading(false);
            if (completion.isFailure()) self->sendError(authenticationFailure(completion.error()));
          },
          [weak](const EmptyResponseModel&) {
            if (auto model = weak.lock()) model->publish(SameUDIDAuthenticationOutput::UdidSentSuccessfully{});
          })
      .store(cancellables_);
}

NationalIDOrPassportExpirationAuthenticationViewModel::NationalIDOrPassportExpirationAuthenticationViewModel(
    std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
    std::shared_ptr<AuthenticateIdOrPassportExpirationUseCase> authenticateIdOrPassportExpirationUseCase)
    : AuthenticationStepViewModelBase(std::move(engine)),
      authenticateIdOrPassportExpirationUseCase_(std::move(authenticateIdOrPassportExpirationUseCase)) {}

void NationalIDOrPassportExpirationAuthenticationViewModel::handle(const Input&) {
  if (!beginRequest()) return;
  const RequestHold self(shared_from_this());
  std::weak_ptr<NationalIDOrPassportExpirationAuthenticationViewModel> weak = self.get();
  authenticateIdOrPassportExpirationUseCase_->execute({})
      .sink(
          [self](const Completion& completion) {
            self->endRequest();
            self->sendLoading(false);
            if (completion.isFailure()) self->sendError(authenticationFailure(completion.error()));
          },
          [weak](const EmptyResponseModel&) {
            if (auto model = weak.lock()) {
              model->publish(NationalIDOrPassportExpirationAuthenticationOutput::AuthenticatedSuccessfully{});
            }
          })
      .store(cancellables_);
}

}  // namespace talvex
