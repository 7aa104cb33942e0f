// The e-mail step's use cases, one per server call, each over the one e-mail repository of the
// registry (its function in email_verification_calls); each returns the repository's reply unchanged.
// Thread contract: execute() may be called from any thread; replies arrive on the URL session's
// queue.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_VERIFICATION_USE_CASES_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_VERIFICATION_USE_CASES_H_

#include <string>
#include <vector>

#include "TalvexFramework/core/repository_call_use_case.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/email_verification_repository.h"

namespace talvex {

struct AddEmailAddressUseCaseParams {
  std::string email;
};
struct SubmitEmailOtpUseCaseParams {
  std::string otp;
};
struct SendEmailOtpUseCaseParams {};
struct GetVerifiedEmailsUseCaseParams {};
struct SetDefaultEmailUseCaseParams {
  std::string email;
};
struct DeleteEmailUseCaseParams {
  std::string email;
};
struct ApproveEmailsUseCaseParams {};

// The calls, one per use case.
namespace email_verification_calls {

// POST "/onboarding/EmailInfo" with {"email"}.
inline platform::reactive::AnyPublisher<EmptyResponseModel> addEmail(EmailVerificationRepository& repository,
                                                                     const AddEmailAddressUseCaseParams& params) {
  return repository.addEmail(params.email);
}
// POST "/onboarding/EmailInfo/ValidateOTP" with {"otp"}.
inline platform::reactive::AnyPublisher<EmptyResponseModel> submitOtp(EmailVerificationRepository& repository,
                                                                      const SubmitEmailOtpUseCaseParams& params) {
  return repository.submitOtp(params.otp);
}
// POST "/onboarding/EmailInfo/SendOtp", no body.
inline platform::reactive::AnyPublisher<EmptyResponseModel> sendOtp(EmailVerificationRepository& repository,
                                                                    const SendEmailOtpUseCaseParams&) {
  return repository.sendOtp();
}
// GET "/onboarding/EmailInfo/GetVerifiedEmails".
inline platform::reactive::AnyPublisher<std::vector<VerifiedEmail>> getVerifiedEmails(
    EmailVerificationRepository& repository, const GetVerifiedEmailsUseCaseParams&) {
  return repository.getVerifiedEmails();
}
// POST "/onboarding/EmailInfo/SetDefault" with {"email"}.
inline platform::reactive::AnyPublisher<EmptyResponseModel> setDefaultEmail(
    EmailVerificationRepository& repository, const SetDefaultEmailUseCaseParams& params) {
  return repository.setDefaultEmail(params.email);
}
// POST "/onboarding/EmailInfo/Delete" with {"email"}.
inline platform::reactive::AnyPublisher<EmptyResponseModel> deleteEmail(EmailVerificationRepository& repository,
                                                                        const DeleteEmailUseCaseParams& params) {
  return repository.deleteEmail(params.email);
}
// POST "/onboarding/EmailInfo/Approve", no body.
inline platform::reactive::AnyPublisher<EmptyResponseModel> approveEmails(EmailVerificationRepository& repository,
                                                                          const ApproveEmailsUseCaseParams&) {
  return repository.approveEmails();
}

}  // namespace email_verification_calls

// The use cases, each over its call.
class AddEmailAddressUseCase final : public RepositoryCallUseCase<&email_verification_calls::addEmail> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class SubmitEmailOtpUseCase final : public RepositoryCallUseCase<&email_verification_calls::submitOtp> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class SendEmailOtpUseCase final : public RepositoryCallUseCase<&email_verification_calls::sendOtp> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class GetVerifiedEmailsUseCase final : public RepositoryCallUseCase<&email_verification_calls::getVerifiedEmails> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class SetDefaultEmailUseCase final : public RepositoryCallUseCase<&email_verification_calls::setDefaultEmail> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class DeleteEmailUseCase final : public RepositoryCallUseCase<&email_verification_calls::deleteEmail> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};
class ApproveEmailsUseCase final : public RepositoryCallUseCase<&email_verification_calls::approveEmails> {
  using RepositoryCallUseCase::RepositoryCallUseCase;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_EMAIL_VERIFICATION_USE_CASES_H_
