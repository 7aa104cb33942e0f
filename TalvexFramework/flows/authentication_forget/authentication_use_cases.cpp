#include "TalvexFramework/flows/authentication_forget/authentication_credential_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_device_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_otp_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_session_use_cases.h"
#include "TalvexFramework/networking/adapters/multipart_body.h"
#include "platform/foundation/base64.h"
#include "platform/graphics/image.h"

namespace talvex {

namespace {
constexpr double kUploadJpegQuality = 0.3;
}  // namespace

using platform::reactive::AnyPublisher;

AnyPublisher<EmptyResponseModel> InitializeAuthenticationRequestUseCase::execute(
    const InitializeAuthenticationRequestUseCaseParams&) {
  return repository_->initializeAuthenticationRequest();
}

AnyPublisher<EmptyResponseModel> AuthenticateIdOrPassportExpirationUseCase::execute(
    const AuthenticateIdOrPassportExpirationUseCaseParams&) {
  return repository_->authenticateIDOrPassportExpiration();
}

AnyPublisher<EmptyResponseModel> SendAuthenticationEmailOtpUseCase::execute(
    const SendAuthenticationEmailOtpUseCaseParams&) {
  return repository_->sendEmailOtp();
}

AnyPublisher<EmptyResponseModel> VerifyAuthenticationEmailOtpUseCase::execute(
    const VerifyAuthenticationEmailOtpUseCaseParams& params) {
  return repository_->verifyEmailOtp({.otp = params.otp});
}

AnyPublisher<EmptyResponseModel> SendAuthenticationPhoneOtpUseCase::execute(
    const SendAuthenticationPhoneOtpUseCaseParams&) {
  return repository_->sendPhoneOtp();
}

AnyPublisher<EmptyResponseModel> VerifyAuthenticationPhoneOtpUseCase::execute(
    const VerifyAuthenticationPhoneOtpUseCaseParams& params) {
  return repository_->verifyPhoneOtp({.otp = params.otp});
}

AnyPublisher<EmptyResponseModel> AuthenticatePasswordUseCase::execute(
    const AuthenticatePasswordUseCaseUseCaseParams& params) {
  return repository_->authenticatePassword({.password = params.password});
}

AnyPublisher<SecurityQuestionModel> GetSecurityQuestionUseCase::execute(
    const GetSecurityQuestionUseCaseUseCaseParams&) {
  return repository_->getSecurityQuestion();
}

AnyPublisher<EmptyResponseModel> ValidateSecurityQuestionAuthenticationUseCase::execute(
    const ValidateSecurityQuestionAuthenticationUseCaseParams& params) {
  return repository_->validateSecurityQuestion({.id = params.id, .answer = params.answer});
}

AnyPublisher<EmptyResponseModel> AuthenticateUsingSameUDIDUseCase::execute(
    const AuthenticateUsingSameUDIDUseCaseParams& params) {
  return repository_->authenticateWithSameUDID({.imei = params.imei, .isFromWeb = false});
}

AnyPublisher<EmptyResponseModel> AuthenticateDeviceLocationUseCase::execute(
    const AuthenticateDeviceLocationUseCaseParams& params) {
  return repository_->authenticateDeviceLocation({.latitude = params.latitude, .longitude = params.longitude});
}

AnyPublisher<EmptyResponseModel> AuthenticateFaceUseCase::execute(const AuthenticateFaceUseCaseParams& params) {
  return repository_->authenticateFace({.image = uploadText(params.image)});
}

std::string AuthenticateFaceUseCase::uploadText(std::string_view fileURL) {
  std::optional<platform::foundation::Data> bytes = internal::readRecordFile(fileURL);
  if (!bytes) return {};
  auto image = platform::graphics::UIImage::fromData(*bytes);
  if (!image) return {};
  std::optional<platform::foundation::Data> jpeg = image->jpegData(kUploadJpegQuality);
  if (!jpeg) return {};
  return platform::foundation::base64Encoded(*jpeg);
}

}  // namespace talvex
