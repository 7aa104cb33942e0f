/*
 * Forwards each forget use case's parameters to the matching repository_ call and returns that
 * call's publisher as it is. The empty parameter structs are ignored. Nothing is validated, mapped
 * or retried here, so empty or malformed input reaches the repository unchanged.
 */
#include "TalvexFramework/flows/authentication_forget/forget_use_cases.h"

namespace talvex {

using platform::reactive::AnyPublisher;

AnyPublisher<std::vector<ForgetStepModel>> GetForgetConfigurationsUseCase::execute(
    const GetForgetConfigurationsUseCaseParams&) {
  return repository_->getForgetSteps();
}

AnyPublisher<TokenResponseModel> GenerateForgetRequestTokenUseCase::execute(
    const GenerateForgetRequestTokenUseCaseParams& params) {
  // The arguments are passed in order: identity number first, then the step kind.
  return repository_->generateRequestToken(params.nationalIdOrPassportNumber, params.step);
}

AnyPublisher<EmptyResponseModel> InitializeForgetRequestUseCase::execute(
    const InitializeForgetRequestUseCaseParams& params) {
  return repository_->initializeForgetRequest(params.step);
}

AnyPublisher<EmptyResponseModel> PasswordForgetAuthenticationUseCase::execute(
    const PasswordForgetAuthenticationUseCaseParams& params) {
  return repository_->validatePassword(params.password, params.step);
}

AnyPublisher<GetDefaultMailResponseModel> GetDefaultEmailForgetAuthenticationUseCase::execute(
    const GetDefaultEmailForgetAuthenticationUseCaseParams&) {
  return repository_->getDefaultMail();
}

AnyPublisher<EmptyResponseModel> SendForgetAuthenticationEmailOtpUseCase::execute(
    const SendForgetAuthenticationEmailOtpUseCaseParams&) {
  return repository_->sendEmailOtp();
}

AnyPublisher<EmptyResponseModel> VerifyForgetAuthenticationEmailOtpUseCase::execute(
    const VerifyForgetAuthenticationEmailOtpUseCaseParams& params) {
  return repository_->validateEmailOtp(params.otp);
}

AnyPublisher<EmptyResponseModel> SubmitForgetPasswordUseCase::execute(const SubmitForgetPasswordUseCaseParams& params) {
  // Both passwords are sent; whether they match is not checked here.
  return repository_->updatePassword(params.newPassword, params.confirmPassword);
}

AnyPublisher<EmptyResponseModel> ForgetDeviceUDIDUseCase::execute(const ForgetDeviceUDIDUseCaseParams& params) {
  // All three are strings passed by position, so the compiler would not catch a change in their
  // order.
  return repository_->updateDeviceUDID(params.imei, params.deviceModel, params.manufacturerName);
}

AnyPublisher<EmptyResponseModel> SendForgetLocationInfoUseCase::execute(
    const SendForgetLocationInfoUseCaseParams& params) {
  // The coordinates stay as text, exactly as given in the params.
  return repository_->updateLocation(params.latitude, params.longitude);
}

}  // namespace talvex
