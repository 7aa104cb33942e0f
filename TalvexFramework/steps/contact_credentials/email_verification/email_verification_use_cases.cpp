/*
 * Implements each e-mail use case's execute() as a single forward of its parameter field, if it
 * has one, to the matching repository call, and returns that call's publisher as it is.
 */
#include "TalvexFramework/steps/contact_credentials/email_verification/email_verification_use_cases.h"

namespace talvex {

using platform::reactive::AnyPublisher;

// Only params.email is used, and an empty or malformed address goes to the repository unchecked
// here.
AnyPublisher<EmptyResponseModel> AddEmailAddressUseCase::execute(const AddEmailAddressUseCaseParams& params) {
  return repository_->addEmail(params.email);
}
AnyPublisher<EmptyResponseModel> SubmitEmailOtpUseCase::execute(const SubmitEmailOtpUseCaseParams& params) {
  return repository_->submitOtp(params.otp);
}
// The parameter struct is empty, so the repository call takes no arguments; the same holds for the
// verified list and the approval.
AnyPublisher<EmptyResponseModel> SendEmailOtpUseCase::execute(const SendEmailOtpUseCaseParams&) {
  return repository_->sendOtp();
}
AnyPublisher<std::vector<VerifiedEmail>> GetVerifiedEmailsUseCase::execute(const GetVerifiedEmailsUseCaseParams&) {
  return repository_->getVerifiedEmails();
}
AnyPublisher<EmptyResponseModel> SetDefaultEmailUseCase::execute(const SetDefaultEmailUseCaseParams& params) {
  return repository_->setDefaultEmail(params.email);
}
AnyPublisher<EmptyResponseModel> DeleteEmailUseCase::execute(const DeleteEmailUseCaseParams& params) {
  return repository_->deleteEmail(params.email);
}
AnyPublisher<EmptyResponseModel> ApproveEmailsUseCase::execute(const ApproveEmailsUseCaseParams&) {
  return repository_->approveEmails();
}

}  // namespace talvex
