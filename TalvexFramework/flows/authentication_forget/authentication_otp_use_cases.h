// The one-time-code use cases of authentication: sending a code to the applicant's default phone
// or e-mail address, and verifying the code the applicant typed.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_OTP_USE_CASES_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_OTP_USE_CASES_H_

#include <string>

#include "TalvexFramework/flows/authentication_forget/authentication_use_case.h"

namespace talvex {

struct SendAuthenticationEmailOtpUseCaseParams {};

// GET "/authentication/EmailOtpAuthentication/SendEmailOtp"; the reply is not read.
class SendAuthenticationEmailOtpUseCase final
    : public AuthenticationUseCase<SendAuthenticationEmailOtpUseCaseParams, EmptyResponseModel> {
 public:
  using AuthenticationUseCase::AuthenticationUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const SendAuthenticationEmailOtpUseCaseParams& params) override;
};

struct VerifyAuthenticationEmailOtpUseCaseParams {
  std::string otp;
};

// POST "/authentication/EmailOtpAuthentication/VerifyEmailOtp" with {"otp"}.
class VerifyAuthenticationEmailOtpUseCase final
    : public AuthenticationUseCase<VerifyAuthenticationEmailOtpUseCaseParams, EmptyResponseModel> {
 public:
  using AuthenticationUseCase::AuthenticationUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const VerifyAuthenticationEmailOtpUseCaseParams& params) override;
};

struct SendAuthenticationPhoneOtpUseCaseParams {};

// GET "/authentication/PhoneOtpAuthentication/SendPhoneOtp"; the reply is not read.
class SendAuthenticationPhoneOtpUseCase final
    : public AuthenticationUseCase<SendAuthenticationPhoneOtpUseCaseParams, EmptyResponseModel> {
 public:
  using AuthenticationUseCase::AuthenticationUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const SendAuthenticationPhoneOtpUseCaseParams& params) override;
};

struct VerifyAuthenticationPhoneOtpUseCaseParams {
  std::string otp;
};

// POST "/authentication/PhoneOtpAuthentication/VerifyPhoneOtp" with {"otp"}.
class VerifyAuthenticationPhoneOtpUseCase final
    : public AuthenticationUseCase<VerifyAuthenticationPhoneOtpUseCaseParams, EmptyResponseModel> {
 public:
  using AuthenticationUseCase::AuthenticationUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(
      const VerifyAuthenticationPhoneOtpUseCaseParams& params) override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_OTP_USE_CASES_H_
