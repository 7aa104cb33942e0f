// The phone step's use cases, one per server call, each over the one phone repository of the
// registry (its function in mobile_verification_calls): it builds the call's record from its
// parameters and returns the repository's reply unchanged (no retry, no caching).
// Thread contract: execute() may be called from any thread; replies arrive on the URL session's
// queue.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_VERIFICATION_USE_CASES_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_VERIFICATION_USE_CASES_H_

#include <string>
#include <vector>

#include "TalvexFramework/core/repository_call_use_case.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_repository.h"

namespace talvex {

struct GetCountriesUseCaseParams {};
struct AddPhoneNumberUseCaseParams {
  std::string countryCode;
  std::string phoneNumber;
};
struct SendPhoneOtpUseCaseParams {};
struct SubmitMobileOtpUseCaseParams {
  std::string otp;
};
struct GetVerifiedPhonesUseCaseParams {};
struct SetDefaultPhoneUseCaseParams {
  std::string phoneNumber;
};
struct DeletePhoneUseCaseParams {
  std::string phoneNumber;
};
struct ApprovePhonesUseCaseParams {};

// The calls, one per use case.
namespace mobile_verification_calls {

// GET "/Lookups/Countries".
inline platform::reactive::AnyPublisher<std::vector<CountryModel>> getCountries(
    MobileVerificationRepository& repository, const GetCountriesUseCaseParams&) {
  return repository.getCountries();
}
// POST "/onboarding/PhoneInfo" with {"code", "phoneNumber"}.
inline platform::reactive::AnyPublisher<EmptyResponseModel> addPhoneNumber(MobileVerificationRepository& repository,
                                                                           const AddPhoneNumberUseCaseParams& params) {
  return repository.addPhoneNumber({.countryCode = params.countryCode, .phoneNumber = params.phoneNumber});
}
// POST "/onboarding/PhoneInfo/SendOtp", no body.
inline platform::reactive::AnyPublisher<EmptyResponseModel> sendOtp(MobileVerificationRepository& repository,
                                                                    const SendPhoneOtpUseCaseParams&) {
  return repository.sendOtp();
}
// POST "/onboarding/PhoneInfo/ValidateOTP" with {"otp"}.
inline platform::reactive::AnyPublisher<EmptyResponseModel> submitOtp(MobileVerificationRepository& repository,
                                                                      const SubmitMobileOtpUseCaseParams& params) {
  return repository.submitOtp({.otp = params.otp});
}
// GET "/onboarding/PhoneInfo/GetVerifiedPhones".
inline platform::reactive::AnyPublisher<std::vector<VerifiedPhone>> getVerifiedPhones(
    MobileVerificationRepository& repository, const GetVerifiedPhonesUseCaseParams&) {
  return repository.getVerifiedPhones();
}
// POST "/onboarding/PhoneInfo/SetDefault" with {"phoneNumber"}.
inline platform::reactive::AnyPublisher<EmptyResponseModel> setDefault(MobileVerificationRepository& repository,
                                                                       const SetDefaultPhoneUseCaseParams& params) {
  return repository.setDefault({.value = params.phoneNumber});
}
// POST "/onboarding/PhoneInfo/Delete" with {"phoneNumber"}.
inline platform::reactive::AnyPublisher<EmptyResponseModel> deletePhone(MobileVerificationRepository& repository,
                                                                        const DeletePhoneUseCaseParams& params) {
  return repository.deletePhone({.value = params.phoneNumber});
}
// POST "/onboarding/PhoneInfo/Approve", no body.
inline platform::reactive::AnyPublisher<EmptyResponseModel> approvePhones(MobileVerificationRepository& repository,
                                                                          const ApprovePhonesUseCaseParams&) {
  return repository.approvePhones();
}

}  // namespace mobile_verification_calls

// The use cases, each over its call.
class GetCountriesUseCase final : public RepositoryCallUseCase<&mobile_verification_calls::getCountries> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class AddPhoneNumberUseCase final : public RepositoryCallUseCase<&mobile_verification_calls::addPhoneNumber> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class SendPhoneOtpUseCase final : public RepositoryCallUseCase<&mobile_verification_calls::sendOtp> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class SubmitMobileOtpUseCase final : public RepositoryCallUseCase<&mobile_verification_calls::submitOtp> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class GetVerifiedPhonesUseCase final : public RepositoryCallUseCase<&mobile_verification_calls::getVerifiedPhones> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class SetDefaultPhoneUseCase final : public RepositoryCallUseCase<&mobile_verification_calls::setDefault> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class DeletePhoneUseCase final : public RepositoryCallUseCase<&mobile_verification_calls::deletePhone> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class ApprovePhonesUseCase final : public RepositoryCallUseCase<&mobile_verification_calls::approvePhones> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_VERIFICATION_USE_CASES_H_
