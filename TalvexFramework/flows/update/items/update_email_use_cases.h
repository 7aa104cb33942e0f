// The use cases of the update flow's e-mail item: each is one call of UpdateEmailVerificationRepository (its
// function in update_email_calls) made from its parameters, and is registered under its own class name.
// Thread contract: execute() may be called from any thread; replies arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_EMAIL_USE_CASES_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_EMAIL_USE_CASES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TalvexFramework/core/repository_call_use_case.h"
#include "TalvexFramework/flows/update/items/update_contact_repository.h"

namespace talvex {

struct UpdateSendEmailOtpUseCaseParams {
  std::int64_t id = 0;
};
struct UpdateDeleteEmailUseCaseParams {
  std::string email;
};
struct UpdateSubmitEmailOtpUseCaseParams {
  std::string otp;
  std::optional<std::string> oldEmail = std::nullopt;
  std::int64_t id = 0;
};
struct UpdateGetVerifiedEmailsUseCaseParams {};
struct UpdateEmailUseCaseParams {
  std::int64_t id = 0;
  std::string code;
  std::string updatedEmail;
};
struct UpdateSetDefaultEmailUseCaseParams {
  std::string email;
};
struct UpdateAddEmailUseCaseParams {
  std::string email;
};

// The calls, one per use case.
namespace update_email_calls {

// POST "/update/UpdateEmailInfo/SendOTP?id=<id>", no body.
inline platform::reactive::AnyPublisher<EmptyResponseModel> sendOtp(UpdateEmailVerificationRepository& repository,
                                                                    const UpdateSendEmailOtpUseCaseParams& params) {
  return repository.sendOtp(params.id);
}
// POST "/update/UpdateEmailInfo/Archieve" {"email"}.
inline platform::reactive::AnyPublisher<EmptyResponseModel> archive(UpdateEmailVerificationRepository& repository,
                                                                    const UpdateDeleteEmailUseCaseParams& params) {
  return repository.archive(params.email);
}
// POST "/update/UpdateEmailInfo/ValidateOTP" {"otp", "id"}; the old address is never supplied here.
inline platform::reactive::AnyPublisher<EmptyResponseModel> validateOtp(
    UpdateEmailVerificationRepository& repository, const UpdateSubmitEmailOtpUseCaseParams& params) {
  return repository.validateOtp({.otp = params.otp, .id = params.id, .oldEmail = params.oldEmail});
}
// GET "/update/UpdateEmailInfo/GetApplicantEmails".
inline platform::reactive::AnyPublisher<std::vector<VerifiedEmail>> getApplicantEmails(
    UpdateEmailVerificationRepository& repository, const UpdateGetVerifiedEmailsUseCaseParams&) {
  return repository.getApplicantEmails();
}
// Registered, never resolved: see UpdateEmailVerificationRepository::updateEmail.
inline platform::reactive::AnyPublisher<EmptyResponseModel> updateEmail(UpdateEmailVerificationRepository& repository,
                                                                        const UpdateEmailUseCaseParams& params) {
  return repository.updateEmail(params.id, params.code, params.updatedEmail);
}
// POST "/update/UpdateEmailInfo/MakeDefault" {"email"}.
inline platform::reactive::AnyPublisher<EmptyResponseModel> makeDefault(
    UpdateEmailVerificationRepository& repository, const UpdateSetDefaultEmailUseCaseParams& params) {
  return repository.makeDefault(params.email);
}
// POST "/update/UpdateEmailInfo/Add" {"email"}; the reply names the new entry's id.
inline platform::reactive::AnyPublisher<UpdateAddEmailResponseModel> add(UpdateEmailVerificationRepository& repository,
                                                                         const UpdateAddEmailUseCaseParams& params) {
  return repository.add(params.email);
}

}  // namespace update_email_calls

// The use cases, each over its call.
class UpdateSendEmailOtpUseCase final : public RepositoryCallUseCase<&update_email_calls::sendOtp> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class UpdateDeleteEmailUseCase final : public RepositoryCallUseCase<&update_email_calls::archive> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class UpdateSubmitEmailOtpUseCase final : public RepositoryCallUseCase<&update_email_calls::validateOtp> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class UpdateGetVerifiedEmailsUseCase final : public RepositoryCallUseCase<&update_email_calls::getApplicantEmails> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class UpdateEmailUseCase final : public RepositoryCallUseCase<&update_email_calls::updateEmail> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class UpdateSetDefaultEmailUseCase final : public RepositoryCallUseCase<&update_email_calls::makeDefault> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class UpdateAddEmailUseCase final : public RepositoryCallUseCase<&update_email_calls::add> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_EMAIL_USE_CASES_H_
