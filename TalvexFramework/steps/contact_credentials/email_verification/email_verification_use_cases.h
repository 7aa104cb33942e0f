// The e-mail step's use cases, one per server call, each over the one e-mail repository of the
// registry; each returns the repository's reply unchanged.
// Thread contract: execute() may be called from any thread; replies arrive on the URL session's
// queue.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_VERIFICATION_USE_CASES_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_VERIFICATION_USE_CASES_H_

#include <string>
#include <vector>

#include "TalvexFramework/core/use_case.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/email_verification_repository.h"

namespace talvex {

template <typename Params, typename Result>
class EmailVerificationUseCase : public RepositoryUseCase<EmailVerificationRepository, Params, Result> {
 public:
  using RepositoryUseCase<EmailVerificationRepository, Params, Result>::RepositoryUseCase;
  const std::shared_ptr<EmailVerificationRepository>& emailVerificationRepository() const { return this->repository_; }
};

struct AddEmailAddressUseCaseParams {
  std::string email;
};
// POST "/onboarding/EmailInfo" with {"email"}.
class AddEmailAddressUseCase final : public EmailVerificationUseCase<AddEmailAddressUseCaseParams, EmptyResponseModel> {
 public:
  using EmailVerificationUseCase::EmailVerificationUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(const AddEmailAddressUseCaseParams& params) override;
};

struct SubmitEmailOtpUseCaseParams {
  std::string otp;
};
// POST "/onboarding/EmailInfo/ValidateOTP" with {"otp"}.
class SubmitEmailOtpUseCase final : public EmailVerificationUseCase<SubmitEmailOtpUseCaseParams, EmptyResponseModel> {
 public:
  using EmailVerificationUseCase::EmailVerificationUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(const SubmitEmailOtpUseCaseParams& params) override;
};

struct SendEmailOtpUseCaseParams {};
// POST "/onboarding/EmailInfo/SendOtp", no body.
class SendEmailOtpUseCase final : public EmailVerificationUseCase<SendEmailOtpUseCaseParams, EmptyResponseModel> {
 public:
  using EmailVerificationUseCase::EmailVerificationUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(const SendEmailOtpUseCaseParams&) override;
};

struct GetVerifiedEmailsUseCaseParams {};
// GET "/onboarding/EmailInfo/GetVerifiedEmails".
class GetVerifiedEmailsUseCase final
    : public EmailVerificationUseCase<GetVerifiedEmailsUseCaseParams, std::vector<VerifiedEmail>> {
 public:
  using EmailVerificationUseCase::EmailVerificationUseCase;
  platform::reactive::AnyPublisher<std::vector<VerifiedEmail>> execute(const GetVerifiedEmailsUseCaseParams&) override;
};

struct SetDefaultEmailUseCaseParams {
  std::string email;
};
// POST "/onboarding/EmailInfo/SetDefault" with {"email"}.
class SetDefaultEmailUseCase final : public EmailVerificationUseCase<SetDefaultEmailUseCaseParams, EmptyResponseModel> {
 public:
  using EmailVerificationUseCase::EmailVerificationUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(const SetDefaultEmailUseCaseParams& params) override;
};

struct DeleteEmailUseCaseParams {
  std::string email;
};
// POST "/onboarding/EmailInfo/Delete" with {"email"}.
class DeleteEmailUseCase final : public EmailVerificationUseCase<DeleteEmailUseCaseParams, EmptyResponseModel> {
 public:
  using EmailVerificationUseCase::EmailVerificationUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(const DeleteEmailUseCaseParams& params) override;
};

struct ApproveEmailsUseCaseParams {};
// POST "/onboarding/EmailInfo/Approve", no body.
class ApproveEmailsUseCase final : public EmailVerificationUseCase<ApproveEmailsUseCaseParams, EmptyResponseModel> {
 public:
  using EmailVerificationUseCase::EmailVerificationUseCase;
  platform::reactive::AnyPublisher<EmptyResponseModel> execute(const ApproveEmailsUseCaseParams&) override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_VERIFICATION_USE_CASES_H_
