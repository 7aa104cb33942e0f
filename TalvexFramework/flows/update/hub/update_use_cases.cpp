#include "TalvexFramework/flows/update/hub/update_use_cases.h"

#include "TalvexFramework/steps/documents_face/capture/capture_files.h"

namespace talvex {

using platform::reactive::AnyPublisher;

AnyPublisher<std::vector<UpdateStepModel>> GetUpdateConfigurationsUseCase::execute(
    const GetUpdateConfigurationsUseCaseParams&) {
  return repository_->getUpdateConfigurations();
}

AnyPublisher<UpdateAuthenticationTypeResponseModel> GetUpdateAuthenticationTypeUseCase::execute(
    const GetUpdateAuthenticationTypeUseCaseParams& params) {
  return repository_->getUpdateAuthenticationType({.step = params.updateType});
}

AnyPublisher<EmptyResponseModel> InitializeUpdateRequestUseCase::execute(
    const InitializeUpdateRequestUseCaseParams& params) {
  return repository_->initializeUpdateRequest({.step = params.stepType});
}

AnyPublisher<EmptyResponseModel> ValidateUpdateAuthenticationSecurityQuestionUseCase::execute(
    const ValidateUpdateAuthenticationSecurityQuestionUseCaseParams& params) {
  return repository_->validateSecurityQuestion(
      {.id = params.id, .answer = params.answer, .updateStpe = params.updateStep});
}

AnyPublisher<SecurityQuestionModel> GetUpdateAuthenticationSecurityQuestionUseCase::execute(
    const GetUpdateAuthenticationSecurityQuestionUseCaseParams& params) {
  return repository_->getSecurityQuestion({.updateStpe = params.updateStep});
}

AnyPublisher<EmptyResponseModel> UpdateAuthenticateUsingSameUDIDUseCase::execute(
    const UpdateAuthenticateUsingSameUDIDUseCaseParams& params) {
  return repository_->validateDeviceUDID({.imei = params.imei, .isFromWeb = false, .updateStep = params.updateStep});
}

AnyPublisher<EmptyResponseModel> UpdateAuthenticateFaceUseCase::execute(
    const UpdateAuthenticateFaceUseCaseParams& params) {
  return repository_->authenticateFace({.image = imageText(params.image), .updateStep = params.updateStep});
}

AnyPublisher<SendUpdateAuthenticationEmailOtpResponseModel> SendUpdateAuthenticationEmailOtpUseCase::execute(
    const SendUpdateAuthenticationEmailOtpUseCaseParams& params) {
  return repository_->sendEmailOtp({.updateStpe = params.updateStep});
}

AnyPublisher<EmptyResponseModel> VerifyUpdateAuthenticationEmailOtpUseCase::execute(
    const VerifyUpdateAuthenticationEmailOtpUseCaseParams& params) {
  return repository_->verifyEmailOtp({.updateStpe = params.updateStep, .otp = params.otp});
}

AnyPublisher<EmptyResponseModel> PasswordUpdateAuthenticationUseCase::execute(
    const PasswordUpdateAuthenticationUseCaseParams& params) {
  return repository_->authenticatePassword({.password = params.password, .updateStep = params.updateStep});
}

AnyPublisher<EmptyResponseModel> VerifyUpdateAuthenticationPhoneOtpUseCase::execute(
    const VerifyUpdateAuthenticationPhoneOtpUseCaseParams& params) {
  return repository_->verifyPhoneOtp({.otp = params.otp, .updateStep = params.updateStep});
}

AnyPublisher<SendUpdateAuthenticationPhoneOtpResponseModel> SendUpdateAuthenticationPhoneOtpUseCase::execute(
    const SendUpdateAuthenticationPhoneOtpUseCaseParams& params) {
  return repository_->sendPhoneOtp({.updateStep = params.updateStep});
}

}  // namespace talvex
