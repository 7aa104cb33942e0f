// The forget flow's use cases, one per server call, each over the forget repository: each builds
// the call's record from its parameters and returns the repository's reply unchanged. The registry
// holds each under its class name.
//
// Thread contract: execute() may be called from any thread; replies arrive on the URL session's
// queue.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_USE_CASES_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_USE_CASES_H_

#include <string>
#include <vector>

#include "TalvexFramework/core/repository_call_use_case.h"
#include "TalvexFramework/flows/authentication_forget/forget_repository.h"

namespace talvex {

struct GetForgetConfigurationsUseCaseParams {};
struct GenerateForgetRequestTokenUseCaseParams {
  std::string nationalIdOrPassportNumber;
  TalvexForgetTypes step;
};
struct InitializeForgetRequestUseCaseParams {
  TalvexForgetTypes step;
};
struct PasswordForgetAuthenticationUseCaseParams {
  std::string password;
  TalvexForgetTypes step;
};
struct GetDefaultEmailForgetAuthenticationUseCaseParams {};
struct SendForgetAuthenticationEmailOtpUseCaseParams {};
struct VerifyForgetAuthenticationEmailOtpUseCaseParams {
  std::string otp;
};
struct SubmitForgetPasswordUseCaseParams {
  std::string newPassword;
  std::string confirmPassword;
};
struct ForgetDeviceUDIDUseCaseParams {
  std::string imei;
  std::string deviceModel;
  std::string manufacturerName;
};
struct SendForgetLocationInfoUseCaseParams {
  std::string latitude;
  std::string longitude;
};

// The calls, one per use case.
namespace forget_calls {

using platform::reactive::AnyPublisher;

// GET "/forget/ForgetRequest/GetCurrentRequestSteps": the steps the applicant may take.
inline AnyPublisher<std::vector<ForgetStepModel>> getSteps(ForgetRerpository& repository,
                                                           const GetForgetConfigurationsUseCaseParams&) {
  return repository.getForgetSteps();
}
// POST "/Auth/GenerateForgetRequestTokenForStep"; the reply's token is stored as the forget-step token.
inline AnyPublisher<TokenResponseModel> generateRequestToken(ForgetRerpository& repository,
                                                             const GenerateForgetRequestTokenUseCaseParams& params) {
  return repository.generateRequestToken(params.nationalIdOrPassportNumber, params.step);
}
// POST "/forget/ForgetRequest/Initialize/<raw value>", no body.
inline AnyPublisher<EmptyResponseModel> initializeRequest(ForgetRerpository& repository,
                                                          const InitializeForgetRequestUseCaseParams& params) {
  return repository.initializeForgetRequest(params.step);
}
// POST "/forget/ForgetRequest/VerifyPassword" with {"password", "updateStepId"}.
inline AnyPublisher<EmptyResponseModel> validatePassword(ForgetRerpository& repository,
                                                         const PasswordForgetAuthenticationUseCaseParams& params) {
  return repository.validatePassword(params.password, params.step);
}
// GET "/forget/ForgetPasswordInfo/GetDefaultEmail".
inline AnyPublisher<GetDefaultMailResponseModel> getDefaultMail(
    ForgetRerpository& repository, const GetDefaultEmailForgetAuthenticationUseCaseParams&) {
  return repository.getDefaultMail();
}
// POST "/forget/ForgetPasswordInfo/SendEmailOTP", no body.
inline AnyPublisher<EmptyResponseModel> sendEmailOtp(ForgetRerpository& repository,
                                                     const SendForgetAuthenticationEmailOtpUseCaseParams&) {
  return repository.sendEmailOtp();
}
// POST "/forget/ForgetPasswordInfo/ValidateEmailOTP" with {"otp"}.
inline AnyPublisher<EmptyResponseModel> validateEmailOtp(
    ForgetRerpository& repository, const VerifyForgetAuthenticationEmailOtpUseCaseParams& params) {
  return repository.validateEmailOtp(params.otp);
}
// POST "/forget/ForgetPasswordInfo/Update" with {"newPassword", "confirmedPassword"}.
inline AnyPublisher<EmptyResponseModel> updatePassword(ForgetRerpository& repository,
                                                       const SubmitForgetPasswordUseCaseParams& params) {
  return repository.updatePassword(params.newPassword, params.confirmPassword);
}
// POST "/forget/ForgetDeviceInfo/Update" with {"deviceModel", "manufacturerName", "imei"}.
inline AnyPublisher<EmptyResponseModel> updateDeviceUDID(ForgetRerpository& repository,
                                                         const ForgetDeviceUDIDUseCaseParams& params) {
  return repository.updateDeviceUDID(params.imei, params.deviceModel, params.manufacturerName);
}
// POST "/forget/ForgetLocationInfo/Update" with {"latitude", "longitude"} as texts.
inline AnyPublisher<EmptyResponseModel> updateLocation(ForgetRerpository& repository,
                                                       const SendForgetLocationInfoUseCaseParams& params) {
  return repository.updateLocation(params.latitude, params.longitude);
}

}  // namespace forget_calls

// The use cases, each over its call.
class GetForgetConfigurationsUseCase final : public RepositoryCallUseCase<&forget_calls::getSteps> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class GenerateForgetRequestTokenUseCase final : public RepositoryCallUseCase<&forget_calls::generateRequestToken> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class InitializeForgetRequestUseCase final : public RepositoryCallUseCase<&forget_calls::initializeRequest> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class PasswordForgetAuthenticationUseCase final : public RepositoryCallUseCase<&forget_calls::validatePassword> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class GetDefaultEmailForgetAuthenticationUseCase final : public RepositoryCallUseCase<&forget_calls::getDefaultMail> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class SendForgetAuthenticationEmailOtpUseCase final : public RepositoryCallUseCase<&forget_calls::sendEmailOtp> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class VerifyForgetAuthenticationEmailOtpUseCase final : public RepositoryCallUseCase<&forget_calls::validateEmailOtp> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class SubmitForgetPasswordUseCase final : public RepositoryCallUseCase<&forget_calls::updatePassword> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class ForgetDeviceUDIDUseCase final : public RepositoryCallUseCase<&forget_calls::updateDeviceUDID> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class SendForgetLocationInfoUseCase final : public RepositoryCallUseCase<&forget_calls::updateLocation> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_USE_CASES_H_
