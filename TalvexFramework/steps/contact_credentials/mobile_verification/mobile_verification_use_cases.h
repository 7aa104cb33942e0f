// The phone step's use cases, one per server call, each over the one phone repository of the
// registry: it builds the call's record from its parameters and returns the repository's reply
// unchanged (no retry, no caching).
// Thread contract: execute() may be called from any thread; replies arrive on the URL session's
// queue.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_VERIFICATION_USE_CASES_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_VERIFICATION_USE_CASES_H_

#include <string>
#include <vector>

#include "TalvexFramework/core/use_case.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_repository.h"

namespace talvex {

template <typename Params, typename Result>
class MobileVerificationUseCase : public RepositoryUseCase<MobileVerificationRepository, Params, Result> {
 public:
  using RepositoryUseCase<MobileVerificationRepository, Params, Result>::RepositoryUseCase;
  const std::shared_ptr<MobileVerificationRepository>& mobileVerificationRepository() const {
    return this->repository_;
  }
};

struct GetCountriesUseCaseParams {};
// GET "/Lookups/Countries".
class GetCountriesUseCase final
    : public MobileVerificationUseCase<GetCountriesUseCaseParams, std::vector<CountryModel>> {
 public:
  using MobileVerificationUseCase::MobileVerificationUseCase;
  platform::reactive::AnyPublisher<std::vector<CountryModel>> execute(const GetCountriesUseCaseParams&) override;
};

struct AddPhoneNumberUseCaseParams {
  std::string countryCode;
  std::string phoneNumber;
};
// POST "/onboarding/PhoneInfo" with {"code", "phoneNumber"}.
class AddPhoneNumberUseCase final : public MobileVerificationUseCase<AddPhoneNumberUseCaseParams, EmptyResponseModel> {
 public:
  using MobileVerificationUseCase::MobileVerificationUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(const AddPhoneNumberUseCaseParams& params) override;
};

struct SendPhoneOtpUseCaseParams {};
// POST "/onboarding/PhoneInfo/SendOtp", no body.
class SendPhoneOtpUseCase final : public MobileVerificationUseCase<SendPhoneOtpUseCaseParams, EmptyResponseModel> {
 public:
  using MobileVerificationUseCase::MobileVerificationUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(const SendPhoneOtpUseCaseParams&) override;
};

struct SubmitMobileOtpUseCaseParams {
  std::string otp;
};
// POST "/onboarding/PhoneInfo/ValidateOTP" with {"otp"}.
class SubmitMobileOtpUseCase final
    : public MobileVerificationUseCase<SubmitMobileOtpUseCaseParams, EmptyResponseModel> {
 public:
  using MobileVerificationUseCase::MobileVerificationUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(const SubmitMobileOtpUseCaseParams& params) override;
};

struct GetVerifiedPhonesUseCaseParams {};
// GET "/onboarding/PhoneInfo/GetVerifiedPhones".
class GetVerifiedPhonesUseCase final
    : public MobileVerificationUseCase<GetVerifiedPhonesUseCaseParams, std::vector<VerifiedPhone>> {
 public:
  using MobileVerificationUseCase::MobileVerificationUseCase;
  platform::reactive::AnyPublisher<std::vector<VerifiedPhone>> execute(const GetVerifiedPhonesUseCaseParams&) override;
};

struct SetDefaultPhoneUseCaseParams {
  std::string phoneNumber;
};
// POST "/onboarding/PhoneInfo/SetDefault" with {"phoneNumber"}.
class SetDefaultPhoneUseCase final
    : public MobileVerificationUseCase<SetDefaultPhoneUseCaseParams, EmptyResponseModel> {
 public:
  using MobileVerificationUseCase::MobileVerificationUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(const SetDefaultPhoneUseCaseParams& params) override;
};

struct DeletePhoneUseCaseParams {
  std::string phoneNumber;
};
// POST "/onboarding/PhoneInfo/Delete" with {"phoneNumber"}.
class DeletePhoneUseCase final : public MobileVerificationUseCase<DeletePhoneUseCaseParams, EmptyResponseModel> {
 public:
  using MobileVerificationUseCase::MobileVerificationUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(const DeletePhoneUseCaseParams& params) override;
};

struct ApprovePhonesUseCaseParams {};
// POST "/onboarding/PhoneInfo/Approve", no body.
class ApprovePhonesUseCase final : public MobileVerificationUseCase<ApprovePhonesUseCaseParams, EmptyResponseModel> {
 public:
  using MobileVerificationUseCase::MobileVerificationUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(const ApprovePhonesUseCaseParams&) override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_VERIFICATION_USE_CASES_H_
