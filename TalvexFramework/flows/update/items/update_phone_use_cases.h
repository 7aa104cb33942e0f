// The use cases of the update flow's phone item: each is one call of UpdateMobileVerificationRepository (its
// function in update_phone_calls) made from its parameters, and is registered under its own class name.
// Thread contract: execute() may be called from any thread; replies arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_PHONE_USE_CASES_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_PHONE_USE_CASES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TalvexFramework/core/repository_call_use_case.h"
#include "TalvexFramework/flows/update/items/update_contact_repository.h"

namespace talvex {

struct UpdateAddPhoneNumberUseCaseParams {
  std::string countryCode;
  std::string phoneNumber;
};
struct UpdateGetCountriesUseCaseParams {};
struct UpdateSubmitMobileOtpUseCaseParams {
  std::string otp;
  std::optional<std::string> oldPhoneNumber = std::nullopt;
  std::int64_t id = 0;
};
struct UpdateGetVerifiedPhonesUseCaseParams {};
struct UpdateSetDefaultPhoneUseCaseParams {
  std::string phoneNumber;
};
struct UpdateSendPhoneOtpUseCaseParams {
  std::int64_t id = 0;
};
struct UpdateDeletePhoneUseCaseParams {
  std::string phoneNumber;
};
struct UpdatePhoneNumberUseCaseParams {
  std::int64_t id = 0;
  std::string code;
  std::string phoneNumber;
  std::string oldPhoneNumber;
};

// The calls, one per use case.
namespace update_phone_calls {

// POST "/update/UpdatePhoneInfo/Add" {"code", "phoneNumber"}; the reply names the new entry's id.
inline platform::reactive::AnyPublisher<UpdateAddPhoneNumberResponseModel> add(
    UpdateMobileVerificationRepository& repository, const UpdateAddPhoneNumberUseCaseParams& params) {
  return repository.add(params.countryCode, params.phoneNumber);
}
// The country lookup; the add screen reads the countries through "GetCountriesUseCase" instead.
inline platform::reactive::AnyPublisher<std::vector<CountryModel>> getCountries(
    UpdateMobileVerificationRepository& repository, const UpdateGetCountriesUseCaseParams&) {
  return repository.getCountries();
}
// POST "/update/UpdatePhoneInfo/ValidateOTP" {"otp", "id"}; the old number is never supplied here.
inline platform::reactive::AnyPublisher<EmptyResponseModel> validateOtp(
    UpdateMobileVerificationRepository& repository, const UpdateSubmitMobileOtpUseCaseParams& params) {
  return repository.validateOtp({.otp = params.otp, .id = params.id, .oldPhoneNumber = params.oldPhoneNumber});
}
// GET "/update/UpdatePhoneInfo/GetApplicantPhones".
inline platform::reactive::AnyPublisher<std::vector<VerifiedPhone>> getApplicantPhones(
    UpdateMobileVerificationRepository& repository, const UpdateGetVerifiedPhonesUseCaseParams&) {
  return repository.getApplicantPhones();
}
// POST "/update/UpdatePhoneInfo/MakeDefault" {"phoneNumber"}.
inline platform::reactive::AnyPublisher<EmptyResponseModel> makeDefault(
    UpdateMobileVerificationRepository& repository, const UpdateSetDefaultPhoneUseCaseParams& params) {
  return repository.makeDefault(params.phoneNumber);
}
// POST "/update/UpdatePhoneInfo/SendOTP?id=<id>", no body.
inline platform::reactive::AnyPublisher<EmptyResponseModel> sendOtp(UpdateMobileVerificationRepository& repository,
                                                                    const UpdateSendPhoneOtpUseCaseParams& params) {
  return repository.sendOtp(params.id);
}
// POST "/update/UpdatePhoneInfo/Archieve" {"phoneNumber"}.
inline platform::reactive::AnyPublisher<EmptyResponseModel> archive(UpdateMobileVerificationRepository& repository,
                                                                    const UpdateDeletePhoneUseCaseParams& params) {
  return repository.archive(params.phoneNumber);
}
// Held by the add screen, never run: see UpdateMobileVerificationRepository::update.
inline platform::reactive::AnyPublisher<UpdateAddPhoneNumberResponseModel> update(
    UpdateMobileVerificationRepository& repository, const UpdatePhoneNumberUseCaseParams& params) {
  return repository.update(params.id, params.code, params.phoneNumber, params.oldPhoneNumber);
}

}  // namespace update_phone_calls

// The use cases, each over its call.
class UpdateAddPhoneNumberUseCase final : public RepositoryCallUseCase<&update_phone_calls::add> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class UpdateGetCountriesUseCase final : public RepositoryCallUseCase<&update_phone_calls::getCountries> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class UpdateSubmitMobileOtpUseCase final : public RepositoryCallUseCase<&update_phone_calls::validateOtp> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class UpdateGetVerifiedPhonesUseCase final : public RepositoryCallUseCase<&update_phone_calls::getApplicantPhones> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class UpdateSetDefaultPhoneUseCase final : public RepositoryCallUseCase<&update_phone_calls::makeDefault> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class UpdateSendPhoneOtpUseCase final : public RepositoryCallUseCase<&update_phone_calls::sendOtp> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class UpdateDeletePhoneUseCase final : public RepositoryCallUseCase<&update_phone_calls::archive> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class UpdatePhoneNumberUseCase final : public RepositoryCallUseCase<&update_phone_calls::update> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_PHONE_USE_CASES_H_
