// The forget flow's use cases, one per server call, each over the forget repository: each builds
// the call's record from its parameters and returns the repository's reply unchanged.
//
// Thread contract: execute() may be called from any thread; replies arrive on the URL session's
// queue.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_USE_CASES_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_USE_CASES_H_

#include <string>
#include <vector>

#include "TalvexFramework/core/use_case.h"
#include "TalvexFramework/flows/authentication_forget/forget_repository.h"

namespace talvex {

struct GetForgetConfigurationsUseCaseParams {};

// GET "/forget/ForgetRequest/GetCurrentRequestSteps": the steps the applicant may take.
class GetForgetConfigurationsUseCase final
    : public RepositoryUseCase<ForgetRerpository, GetForgetConfigurationsUseCaseParams, std::vector<ForgetStepModel>> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<std::vector<ForgetStepModel>> execute(
      const GetForgetConfigurationsUseCaseParams& params) override;
};

struct GenerateForgetRequestTokenUseCaseParams {
  std::string nationalIdOrPassportNumber;
  TalvexForgetTypes step;
};

// POST "/Auth/GenerateForgetRequestTokenForStep"; the reply's token is stored as the forget-step token.
class GenerateForgetRequestTokenUseCase final
    : public RepositoryUseCase<ForgetRerpository, GenerateForgetRequestTokenUseCaseParams, TokenResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<TokenResponseModel> execute(
      const GenerateForgetRequestTokenUseCaseParams& params) override;
};

struct InitializeForgetRequestUseCaseParams {
  TalvexForgetTypes step;
};

// POST "/forget/ForgetRequest/Initialize/<raw value>", no body.
class InitializeForgetRequestUseCase final
    : public RepositoryUseCase<ForgetRerpository, InitializeForgetRequestUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const InitializeForgetRequestUseCaseParams& params) override;
};

struct PasswordForgetAuthenticationUseCaseParams {
  std::string password;
  TalvexForgetTypes step;
};

// POST "/forget/ForgetRequest/VerifyPassword" with {"password", "updateStepId"}.
class PasswordForgetAuthenticationUseCase final
    : public RepositoryUseCase<ForgetRerpository, PasswordForgetAuthenticationUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const PasswordForgetAuthenticationUseCaseParams& params) override;
};

struct GetDefaultEmailForgetAuthenticationUseCaseParams {};

// GET "/forget/ForgetPasswordInfo/GetDefaultEmail".
class GetDefaultEmailForgetAuthenticationUseCase final
    : public RepositoryUseCase<ForgetRerpository, GetDefaultEmailForgetAuthenticationUseCaseParams,
                               GetDefaultMailResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<GetDefaultMailResponseModel> execute(
      const GetDefaultEmailForgetAuthenticationUseCaseParams& params) override;
};

struct SendForgetAuthenticationEmailOtpUseCaseParams {};

// POST "/forget/ForgetPasswordInfo/SendEmailOTP", no body.
class SendForgetAuthenticationEmailOtpUseCase final
    : public RepositoryUseCase<ForgetRerpository, SendForgetAuthenticationEmailOtpUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const SendForgetAuthenticationEmailOtpUseCaseParams& params) override;
};

struct VerifyForgetAuthenticationEmailOtpUseCaseParams {
  std::string otp;
};

// POST "/forget/ForgetPasswordInfo/ValidateEmailOTP" with {"otp"}.
class VerifyForgetAuthenticationEmailOtpUseCase final
    : public RepositoryUseCase<ForgetRerpository, VerifyForgetAuthenticationEmailOtpUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const VerifyForgetAuthenticationEmailOtpUseCaseParams& params) override;
};

struct SubmitForgetPasswordUseCaseParams {
  std::string newPassword;
  std::string confirmPassword;
};

// POST "/forget/ForgetPasswordInfo/Update" with {"newPassword", "confirmedPassword"}.
class SubmitForgetPasswordUseCase final
    : public RepositoryUseCase<ForgetRerpository, SubmitForgetPasswordUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const SubmitForgetPasswordUseCaseParams& params) override;
};

struct ForgetDeviceUDIDUseCaseParams {
  std::string imei;
  std::string deviceModel;
  std::string manufacturerName;
};

// POST "/forget/ForgetDeviceInfo/Update" with {"deviceModel", "manufacturerName", "imei"}.
class ForgetDeviceUDIDUseCase final
    : public RepositoryUseCase<ForgetRerpository, ForgetDeviceUDIDUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(const ForgetDeviceUDIDUseCaseParams& params) override;
};

struct SendForgetLocationInfoUseCaseParams {
  std::string latitude;
  std::string longitude;
};

// POST "/forget/ForgetLocationInfo/Update" with {"latitude", "longitude"} as texts.
class SendForgetLocationInfoUseCase final
    : public RepositoryUseCase<ForgetRerpository, SendForgetLocationInfoUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const SendForgetLocationInfoUseCaseParams& params) override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_USE_CASES_H_
