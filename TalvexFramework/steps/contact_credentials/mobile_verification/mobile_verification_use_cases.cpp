/*
 * Out-of-line execute bodies for the phone use cases. Each one builds the repository's record from
 * its parameter struct and returns the repository's publisher unchanged. They mirror the inline
 * functions in mobile_verification_calls.
 */
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_use_cases.h"

namespace talvex {

using platform::reactive::AnyPublisher;

// The parameter struct is empty, so nothing is read from it.
AnyPublisher<std::vector<CountryModel>> GetCountriesUseCase::execute(const GetCountriesUseCaseParams&) {
  return repository_->getCountries();
}
AnyPublisher<EmptyResponseModel> AddPhoneNumberUseCase::execute(const AddPhoneNumberUseCaseParams& params) {
  // Both strings are copied into the add-number record, which sends countryCode under the key
  // "code".
  return repository_->addPhoneNumber({.countryCode = params.countryCode, .phoneNumber = params.phoneNumber});
}
AnyPublisher<EmptyResponseModel> SendPhoneOtpUseCase::execute(const SendPhoneOtpUseCaseParams&) {
  return repository_->sendOtp();
}
AnyPublisher<EmptyResponseModel> SubmitMobileOtpUseCase::execute(const SubmitMobileOtpUseCaseParams& params) {
  return repository_->submitOtp({.otp = params.otp});
}
AnyPublisher<std::vector<VerifiedPhone>> GetVerifiedPhonesUseCase::execute(const GetVerifiedPhonesUseCaseParams&) {
  return repository_->getVerifiedPhones();
}
AnyPublisher<EmptyResponseModel> SetDefaultPhoneUseCase::execute(const SetDefaultPhoneUseCaseParams& params) {
  // The number goes into the record's field `value`, which the request body sends as
  // "phoneNumber".
  return repository_->setDefault({.value = params.phoneNumber});
}
AnyPublisher<EmptyResponseModel> DeletePhoneUseCase::execute(const DeletePhoneUseCaseParams& params) {
  // Same mapping as setDefault: `value` becomes the body's "phoneNumber".
  return repository_->deletePhone({.value = params.phoneNumber});
}
AnyPublisher<EmptyResponseModel> ApprovePhonesUseCase::execute(const ApprovePhonesUseCaseParams&) {
  return repository_->approvePhones();
}

}  // namespace talvex
