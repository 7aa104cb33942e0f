// The use cases of the update flow's phone and e-mail items: each holds its module's repository
// (UpdateMobileVerificationRepository or UpdateEmailVerificationRepository), forwards its
// parameters to one repository operation, and is registered under its own class name.
// Thread contract: execute() may be called from any thread; replies arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_CONTACT_USE_CASES_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_CONTACT_USE_CASES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TalvexFramework/core/use_case.h"
#include "TalvexFramework/flows/update/items/update_contact_repository.h"

namespace talvex {

namespace update_contact {
using Ack = platform::reactive::AnyPublisher<EmptyResponseModel>;
}  // namespace update_contact

// Phone module.

// POST "/update/UpdatePhoneInfo/Add" {"code", "phoneNumber"}; the reply names the new entry's id.
struct UpdateAddPhoneNumberUseCaseParams {
  // Passed to the repository as its first argument, ahead of the number; both strings go through
  // as given, with no trimming or checks here.
  std::string countryCode;
  std::string phoneNumber;
};
// Inherits RepositoryUseCase's constructors, so it is created the same way as the base, which
// supplies repository_; like the other use cases in this header, execute makes exactly one
// repository call.
class UpdateAddPhoneNumberUseCase final
    : public RepositoryUseCase<UpdateMobileVerificationRepository, UpdateAddPhoneNumberUseCaseParams,
                               UpdateAddPhoneNumberResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  // Returns the repository's publisher itself, so the reply and any failure reach the subscriber
  // exactly as the repository produces them.
  platform::reactive::AnyPublisher<UpdateAddPhoneNumberResponseModel> execute(
      const UpdateAddPhoneNumberUseCaseParams& params) override {
    return repository_->add(params.countryCode, params.phoneNumber);
  }
};

// The country lookup; the add screen reads the countries through "GetCountriesUseCase" instead.
struct UpdateGetCountriesUseCaseParams {};
// The parameter struct is empty, so every execute call asks the repository for the same list.
class UpdateGetCountriesUseCase final
    : public RepositoryUseCase<UpdateMobileVerificationRepository, UpdateGetCountriesUseCaseParams,
                               std::vector<CountryModel>> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  // The parameter is unnamed because there is nothing in it to read.
  platform::reactive::AnyPublisher<std::vector<CountryModel>> execute(const UpdateGetCountriesUseCaseParams&) override {
    return repository_->getCountries();
  }
};

// POST "/update/UpdatePhoneInfo/ValidateOTP" {"otp", "id"}; the old number is never supplied here.
struct UpdateSubmitMobileOtpUseCaseParams {
  std::string otp;
  // Defaults to nullopt; execute forwards it unchanged, so whatever the caller sets (or leaves
  // empty) is what the repository receives.
  std::optional<std::string> oldPhoneNumber = std::nullopt;
  // Defaults to 0, and 0 is forwarded like any other id if the caller does not set it.
  std::int64_t id = 0;
};
class UpdateSubmitMobileOtpUseCase final
    : public RepositoryUseCase<UpdateMobileVerificationRepository, UpdateSubmitMobileOtpUseCaseParams,
                               EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  update_contact::Ack execute(const UpdateSubmitMobileOtpUseCaseParams& params) override {
    // Fills the repository's OTP request by field name from params, so any further field of that
    // request type not named here keeps its default.
    return repository_->validateOtp({.otp = params.otp, .id = params.id, .oldPhoneNumber = params.oldPhoneNumber});
  }
};

// GET "/update/UpdatePhoneInfo/GetApplicantPhones".
struct UpdateGetVerifiedPhonesUseCaseParams {};
// Takes no input; execute reads nothing from its argument.
class UpdateGetVerifiedPhonesUseCase final
    : public RepositoryUseCase<UpdateMobileVerificationRepository, UpdateGetVerifiedPhonesUseCaseParams,
                               std::vector<VerifiedPhone>> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<std::vector<VerifiedPhone>> execute(
      const UpdateGetVerifiedPhonesUseCaseParams&) override {
    return repository_->getApplicantPhones();
  }
};

// POST "/update/UpdatePhoneInfo/MakeDefault" {"phoneNumber"}.
struct UpdateSetDefaultPhoneUseCaseParams {
  // The number to make default, sent as given; this call picks the entry by number, not by id.
  std::string phoneNumber;
};
class UpdateSetDefaultPhoneUseCase final
    : public RepositoryUseCase<UpdateMobileVerificationRepository, UpdateSetDefaultPhoneUseCaseParams,
                               EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  update_contact::Ack execute(const UpdateSetDefaultPhoneUseCaseParams& params) override {
    return repository_->makeDefault(params.phoneNumber);
  }
};

// POST "/update/UpdatePhoneInfo/SendOTP?id=<id>", no body.
struct UpdateSendPhoneOtpUseCaseParams {
  // Defaults to 0 when unset, and that 0 is passed to sendOtp like any other id.
  std::int64_t id = 0;
};
class UpdateSendPhoneOtpUseCase final : public RepositoryUseCase<UpdateMobileVerificationRepository,
                                                                 UpdateSendPhoneOtpUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  update_contact::Ack execute(const UpdateSendPhoneOtpUseCaseParams& params) override {
    return repository_->sendOtp(params.id);
  }
};

// POST "/update/UpdatePhoneInfo/Archieve" {"phoneNumber"}.
struct UpdateDeletePhoneUseCaseParams {
  // Entries are picked by number here, not by the id the OTP calls use.
  std::string phoneNumber;
};
class UpdateDeletePhoneUseCase final
    : public RepositoryUseCase<UpdateMobileVerificationRepository, UpdateDeletePhoneUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  update_contact::Ack execute(const UpdateDeletePhoneUseCaseParams& params) override {
    // Deleting maps to the repository's archive operation.
    return repository_->archive(params.phoneNumber);
  }
};

// Held by the add screen, never run: see UpdateMobileVerificationRepository::update.
struct UpdatePhoneNumberUseCaseParams {
  std::int64_t id = 0;
  std::string code;
  std::string phoneNumber;
  // A plain string, unlike the optional old number in the OTP params, so a value is always passed,
  // an empty one when unset.
  std::string oldPhoneNumber;
};
class UpdatePhoneNumberUseCase final
    : public RepositoryUseCase<UpdateMobileVerificationRepository, UpdatePhoneNumberUseCaseParams,
                               UpdateAddPhoneNumberResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<UpdateAddPhoneNumberResponseModel> execute(
      const UpdatePhoneNumberUseCaseParams& params) override {
    // The four values go positionally in the order id, code, phoneNumber, oldPhoneNumber; three of
    // them are strings, so swapping two would still compile.
    return repository_->update(params.id, params.code, params.phoneNumber, params.oldPhoneNumber);
  }
};

// E-mail module.

// POST "/update/UpdateEmailInfo/SendOTP?id=<id>", no body.
struct UpdateSendEmailOtpUseCaseParams {
  // Defaults to 0 when unset, and that 0 is passed to sendOtp like any other id.
  std::int64_t id = 0;
};
class UpdateSendEmailOtpUseCase final
    : public RepositoryUseCase<UpdateEmailVerificationRepository, UpdateSendEmailOtpUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  update_contact::Ack execute(const UpdateSendEmailOtpUseCaseParams& params) override {
    return repository_->sendOtp(params.id);
  }
};

// POST "/update/UpdateEmailInfo/Archieve" {"email"}.
struct UpdateDeleteEmailUseCaseParams {
  // The address to archive, matched by value rather than by id.
  std::string email;
};
class UpdateDeleteEmailUseCase final
    : public RepositoryUseCase<UpdateEmailVerificationRepository, UpdateDeleteEmailUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  update_contact::Ack execute(const UpdateDeleteEmailUseCaseParams& params) override {
    return repository_->archive(params.email);
  }
};

// POST "/update/UpdateEmailInfo/ValidateOTP" {"otp", "id"}; the old address is never supplied here.
struct UpdateSubmitEmailOtpUseCaseParams {
  std::string otp;
  // Defaults to nullopt and is forwarded unchanged, as with the phone OTP params.
  std::optional<std::string> oldEmail = std::nullopt;
  std::int64_t id = 0;
};
class UpdateSubmitEmailOtpUseCase final
    : public RepositoryUseCase<UpdateEmailVerificationRepository, UpdateSubmitEmailOtpUseCaseParams,
                               EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  update_contact::Ack execute(const UpdateSubmitEmailOtpUseCaseParams& params) override {
    // Same shape as the phone OTP call, with oldEmail taking the place of oldPhoneNumber.
    return repository_->validateOtp({.otp = params.otp, .id = params.id, .oldEmail = params.oldEmail});
  }
};

// GET "/update/UpdateEmailInfo/GetApplicantEmails".
struct UpdateGetVerifiedEmailsUseCaseParams {};
class UpdateGetVerifiedEmailsUseCase final
    : public RepositoryUseCase<UpdateEmailVerificationRepository, UpdateGetVerifiedEmailsUseCaseParams,
                               std::vector<VerifiedEmail>> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<std::vector<VerifiedEmail>> execute(
      const UpdateGetVerifiedEmailsUseCaseParams&) override {
    return repository_->getApplicantEmails();
  }
};

// Registered, never resolved: see UpdateEmailVerificationRepository::updateEmail.
struct UpdateEmailUseCaseParams {
  std::int64_t id = 0;
  std::string code;
  // The new address; code and updatedEmail are both strings, so only their positions in the call
  // below keep them apart.
  std::string updatedEmail;
};
class UpdateEmailUseCase final
    : public RepositoryUseCase<UpdateEmailVerificationRepository, UpdateEmailUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  update_contact::Ack execute(const UpdateEmailUseCaseParams& params) override {
    // Forwards id, code and updatedEmail positionally in that order.
    return repository_->updateEmail(params.id, params.code, params.updatedEmail);
  }
};

// POST "/update/UpdateEmailInfo/MakeDefault" {"email"}.
struct UpdateSetDefaultEmailUseCaseParams {
  std::string email;
};
class UpdateSetDefaultEmailUseCase final
    : public RepositoryUseCase<UpdateEmailVerificationRepository, UpdateSetDefaultEmailUseCaseParams,
                               EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  update_contact::Ack execute(const UpdateSetDefaultEmailUseCaseParams& params) override {
    return repository_->makeDefault(params.email);
  }
};

// POST "/update/UpdateEmailInfo/Add" {"email"}; the reply names the new entry's id.
struct UpdateAddEmailUseCaseParams {
  // The only input: unlike the phone add, no country code goes with it.
  std::string email;
};
class UpdateAddEmailUseCase final : public RepositoryUseCase<UpdateEmailVerificationRepository,
                                                             UpdateAddEmailUseCaseParams, UpdateAddEmailResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<UpdateAddEmailResponseModel> execute(
      const UpdateAddEmailUseCaseParams& params) override {
    // Returns the repository's publisher directly, carrying UpdateAddEmailResponseModel rather
    // than an empty acknowledgement.
    return repository_->add(params.email);
  }
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_CONTACT_USE_CASES_H_
