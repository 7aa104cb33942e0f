// The one-time-code use cases of authentication: sending a code to the applicant's default phone
// or e-mail address, and verifying the code the applicant typed. Each is one call of the
// authentication repository (its function in authentication_calls).
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_OTP_USE_CASES_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_OTP_USE_CASES_H_

#include <string>

#include "TalvexFramework/core/repository_call_use_case.h"
#include "TalvexFramework/flows/authentication_forget/authentication_repository.h"

namespace talvex {

struct SendAuthenticationEmailOtpUseCaseParams {};
struct VerifyAuthenticationEmailOtpUseCaseParams {
  std::string otp;
};
struct SendAuthenticationPhoneOtpUseCaseParams {};
struct VerifyAuthenticationPhoneOtpUseCaseParams {
  std::string otp;
};

namespace authentication_calls {

// GET "/authentication/EmailOtpAuthentication/SendEmailOtp"; the reply is not read.
inline platform::reactive::AnyPublisher<EmptyResponseModel> sendEmailOtp(
    AuthenticationRepository& repository, const SendAuthenticationEmailOtpUseCaseParams&) {
  return repository.sendEmailOtp();
}
// POST "/authentication/EmailOtpAuthentication/VerifyEmailOtp" with {"otp"}.
inline platform::reactive::AnyPublisher<EmptyResponseModel> verifyEmailOtp(
    AuthenticationRepository& repository, const VerifyAuthenticationEmailOtpUseCaseParams& params) {
  return repository.verifyEmailOtp({.otp = params.otp});
}
// GET "/authentication/PhoneOtpAuthentication/SendPhoneOtp"; the reply is not read.
inline platform::reactive::AnyPublisher<EmptyResponseModel> sendPhoneOtp(
    AuthenticationRepository& repository, const SendAuthenticationPhoneOtpUseCaseParams&) {
  return repository.sendPhoneOtp();
}
// POST "/authentication/PhoneOtpAuthentication/VerifyPhoneOtp" with {"otp"}.
inline platform::reactive::AnyPublisher<EmptyResponseModel> verifyPhoneOtp(
    AuthenticationRepository& repository, const VerifyAuthenticationPhoneOtpUseCaseParams& params) {
  return repository.verifyPhoneOtp({.otp = params.otp});
}

}  // namespace authentication_calls

class SendAuthenticationEmailOtpUseCase final : public RepositoryCallUseCase<&authentication_calls::sendEmailOtp> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class VerifyAuthenticationEmailOtpUseCase final : public RepositoryCallUseCase<&authentication_calls::verifyEmailOtp> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class SendAuthenticationPhoneOtpUseCase final : public RepositoryCallUseCase<&authentication_calls::sendPhoneOtp> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class VerifyAuthenticationPhoneOtpUseCase final : public RepositoryCallUseCase<&authentication_calls::verifyPhoneOtp> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_OTP_USE_CASES_H_
