/*
 * Implements each repository operation by building the matching EmailVerificationRequest case and
 * passing it, with the stored request manager, to the generic request helper. Every operation
 * except getVerifiedEmails decodes an EmptyResponseModel, so its publisher only signals success or
 * failure.
 */
#include "TalvexFramework/steps/contact_credentials/email_verification/email_verification_repository.h"

#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/records/internal/response_models_json.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/email_verification_request.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/internal/email_verification_models_json.h"

namespace talvex {

using Repo = EmailVerificationRepositoryImpl;
using Request = EmailVerificationRequest;

Repo::Acknowledgement Repo::addEmail(const std::string& email) {
  return request<EmptyResponseModel>(*requestManager_, Request::addEmail(email));
}
Repo::Acknowledgement Repo::submitOtp(const std::string& otp) {
  return request<EmptyResponseModel>(*requestManager_, Request::submitOtp(otp));
}
Repo::Acknowledgement Repo::sendOtp() { return request<EmptyResponseModel>(*requestManager_, Request::sendOtp()); }
platform::reactive::AnyPublisher<std::vector<VerifiedEmail>> Repo::getVerifiedEmails() {
  // Decodes the reply as a JSON array, each element through the VerifiedEmail from_json in the
  // included models header.
  return request<std::vector<VerifiedEmail>>(*requestManager_, Request::getVerifiedEmails());
}
Repo::Acknowledgement Repo::setDefaultEmail(const std::string& email) {
  // The repository name setDefaultEmail maps to the request factory setDefault.
  return request<EmptyResponseModel>(*requestManager_, Request::setDefault(email));
}
Repo::Acknowledgement Repo::deleteEmail(const std::string& email) {
  return request<EmptyResponseModel>(*requestManager_, Request::deleteEmail(email));
}
Repo::Acknowledgement Repo::approveEmails() {
  return request<EmptyResponseModel>(*requestManager_, Request::approveEmails());
}

}  // namespace talvex
