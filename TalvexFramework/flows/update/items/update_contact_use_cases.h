// The use cases of the update flow's phone and e-mail items, each over its kind's
// UpdateContactRepository and registered under its own class name.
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

template <class Params>
class ListUseCase : public RepositoryUseCase<UpdateContactRepository, Params, std::vector<ContactRow>> {
 public:
  using RepositoryUseCase<UpdateContactRepository, Params, std::vector<ContactRow>>::RepositoryUseCase;
  platform::reactive::AnyPublisher<std::vector<ContactRow>> execute(const Params&) override {
    return this->repository_->getList();
  }
};

}  // namespace update_contact

// GET ".../GetApplicantPhones" / ".../GetApplicantEmails".
struct UpdateGetVerifiedPhonesUseCaseParams {};
struct UpdateGetVerifiedEmailsUseCaseParams {};
class UpdateGetVerifiedPhonesUseCase final : public update_contact::ListUseCase<UpdateGetVerifiedPhonesUseCaseParams> {
 public:
  using ListUseCase::ListUseCase;
};
class UpdateGetVerifiedEmailsUseCase final : public update_contact::ListUseCase<UpdateGetVerifiedEmailsUseCaseParams> {
 public:
  using ListUseCase::ListUseCase;
};

// POST ".../MakeDefault" {"phoneNumber"} / {"email"}.
struct UpdateSetDefaultPhoneUseCaseParams {
  std::string phoneNumber;
};
class UpdateSetDefaultPhoneUseCase final
    : public RepositoryUseCase<UpdateContactRepository, UpdateSetDefaultPhoneUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  update_contact::Ack execute(const UpdateSetDefaultPhoneUseCaseParams& params) override {
    return repository_->makeDefault(params.phoneNumber);
  }
};
struct UpdateSetDefaultEmailUseCaseParams {
  std::string email;
};
class UpdateSetDefaultEmailUseCase final
    : public RepositoryUseCase<UpdateContactRepository, UpdateSetDefaultEmailUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  update_contact::Ack execute(const UpdateSetDefaultEmailUseCaseParams& params) override {
    return repository_->makeDefault(params.email);
  }
};

// POST ".../Archieve" {"phoneNumber"} / {"email"}.
struct UpdateDeletePhoneUseCaseParams {
  std::string phoneNumber;
};
class UpdateDeletePhoneUseCase final
    : public RepositoryUseCase<UpdateContactRepository, UpdateDeletePhoneUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  update_contact::Ack execute(const UpdateDeletePhoneUseCaseParams& params) override {
    return repository_->archive(params.phoneNumber);
  }
};
struct UpdateDeleteEmailUseCaseParams {
  std::string email;
};
class UpdateDeleteEmailUseCase final
    : public RepositoryUseCase<UpdateContactRepository, UpdateDeleteEmailUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  update_contact::Ack execute(const UpdateDeleteEmailUseCaseParams& params) override {
    return repository_->archive(params.email);
  }
};

// POST ".../Add": {"code", "phoneNumber"} / {"email"}; the reply names the new entry's id.
struct UpdateAddPhoneNumberUseCaseParams {
  std::string countryCode;
  std::string phoneNumber;
};
class UpdateAddPhoneNumberUseCase final
    : public RepositoryUseCase<UpdateContactRepository, UpdateAddPhoneNumberUseCaseParams,
                               UpdateAddPhoneNumberResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<UpdateAddPhoneNumberResponseModel> execute(
      const UpdateAddPhoneNumberUseCaseParams& params) override {
    return repository_->add(params.countryCode, params.phoneNumber);
  }
};
struct UpdateAddEmailUseCaseParams {
  std::string email;
};
class UpdateAddEmailUseCase final
    : public RepositoryUseCase<UpdateContactRepository, UpdateAddEmailUseCaseParams, UpdateAddEmailResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  platform::reactive::AnyPublisher<UpdateAddEmailResponseModel> execute(const UpdateAddEmailUseCaseParams& params) override {
    return repository_->add("", params.email);
  }
};

// POST ".../SendOTP?id=<id>", no body.
struct UpdateSendPhoneOtpUseCaseParams {
  std::int64_t id = 0;
};
class UpdateSendPhoneOtpUseCase final
    : public RepositoryUseCase<UpdateContactRepository, UpdateSendPhoneOtpUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  update_contact::Ack execute(const UpdateSendPhoneOtpUseCaseParams& params) override {
    return repository_->sendOtp(params.id);
  }
};
struct UpdateSendEmailOtpUseCaseParams {
  std::int64_t id = 0;
};
class UpdateSendEmailOtpUseCase final
    : public RepositoryUseCase<UpdateContactRepository, UpdateSendEmailOtpUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  update_contact::Ack execute(const UpdateSendEmailOtpUseCaseParams& params) override {
    return repository_->sendOtp(params.id);
  }
};

// POST ".../ValidateOTP" {"otp", "id"}; the old value is never supplied in this flow.
struct UpdateSubmitMobileOtpUseCaseParams {
  std::string otp;
  std::optional<std::string> oldPhoneNumber = std::nullopt;
  std::int64_t id = 0;
};
class UpdateSubmitMobileOtpUseCase final
    : public RepositoryUseCase<UpdateContactRepository, UpdateSubmitMobileOtpUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  update_contact::Ack execute(const UpdateSubmitMobileOtpUseCaseParams& params) override {
    return repository_->validateOtp(params.otp, params.id);
  }
};
struct UpdateSubmitEmailOtpUseCaseParams {
  std::string otp;
  std::optional<std::string> oldEmail = std::nullopt;
  std::int64_t id = 0;
};
class UpdateSubmitEmailOtpUseCase final
    : public RepositoryUseCase<UpdateContactRepository, UpdateSubmitEmailOtpUseCaseParams, EmptyResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;
  update_contact::Ack execute(const UpdateSubmitEmailOtpUseCaseParams& params) override {
    return repository_->validateOtp(params.otp, params.id);
  }
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_CONTACT_USE_CASES_H_
