/*
 * Implements the view models of the two silent checks. The same-device model only maps the
 * identifier into its use case's request and leaves the sending to DeviceCheckViewModel. The
 * expiry model sends for itself in handle, through beginQuietRequest and sendCheck, and publishes
 * one success output.
 */
#include "TalvexFramework/flows/authentication_forget/silent_check_view_models.h"

#include "TalvexFramework/flows/authentication_forget/authentication_device_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_session_use_cases.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

SameUDIDAuthenticationViewModel::SameUDIDAuthenticationViewModel(
    std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
    std::shared_ptr<AuthenticateUsingSameUDIDUseCase> authenticateUsingSameUDIDUseCase)
    : DeviceCheckViewModel(false),
      AuthenticationStepViewModel(std::move(engine)),
      authenticateUsingSameUDIDUseCase_(std::move(authenticateUsingSameUDIDUseCase)) {}

CheckCall<EmptyResponseModel> SameUDIDAuthenticationViewModel::checkDevice(const std::string& udid) {
  // The device identifier goes out in the request's imei field.
  return authenticateUsingSameUDIDUseCase_->execute({.imei = udid});
}

NationalIDOrPassportExpirationAuthenticationViewModel::NationalIDOrPassportExpirationAuthenticationViewModel(
    std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
    std::shared_ptr<AuthenticateIdOrPassportExpirationUseCase> authenticateIdOrPassportExpirationUseCase)
    : AuthenticationStepViewModelBase(std::move(engine)),
      authenticateIdOrPassportExpirationUseCase_(std::move(authenticateIdOrPassportExpirationUseCase)) {}

void NationalIDOrPassportExpirationAuthenticationViewModel::handle(const Input&) {
  // When beginQuietRequest refuses, the input is dropped and nothing is sent.
  if (!beginQuietRequest()) return;
  // The use case gets an empty request. Failures take sendCheck's default shape,
  // authenticationFailure.
  sendCheck<EmptyResponseModel>(
      authenticateIdOrPassportExpirationUseCase_->execute({}),
      [self = RequestHold(shared_from_this())](const EmptyResponseModel&) {
        self->publish(NationalIDOrPassportExpirationAuthenticationOutput::AuthenticatedSuccessfully{});
      });
}

}  // namespace talvex
