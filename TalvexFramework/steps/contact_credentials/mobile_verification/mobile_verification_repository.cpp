/*
 * Implements each repository operation the same way. It wraps the record in the matching request
 * case and hands that to the shared request template with the stored request manager. The template
 * argument fixes how the reply is decoded. Nothing is sent here; each call returns a publisher and
 * does no retrying or caching.
 */
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_repository.h"

#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/records/internal/response_models_json.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/internal/mobile_verification_models_json.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verficiation_request.h"

namespace talvex {

using Repo = MobileVerificationRepositoryImpl;
using Request = MobileVerficiationRequest;

// The reply is decoded as EmptyResponseModel, so callers learn only whether the call succeeded.
Repo::Acknowledgement Repo::addPhoneNumber(const SendOtpRequestModel& r) {
  return request<EmptyResponseModel>(*requestManager_, Request::addPhoneNumber(r));
}
Repo::Acknowledgement Repo::submitOtp(const SubmitOtpRequestModel& r) {
  return request<EmptyResponseModel>(*requestManager_, Request::submitOtp(r));
}
Repo::Acknowledgement Repo::setDefault(const SetDefaultRequestModel& r) {
  return request<EmptyResponseModel>(*requestManager_, Request::setDefault(r));
}
Repo::Acknowledgement Repo::deletePhone(const DeletePhoneRequestModel& r) {
  return request<EmptyResponseModel>(*requestManager_, Request::deletePhone(r));
}
// The reply must be a JSON array; each element goes through CountryModel's from_json.
platform::reactive::AnyPublisher<std::vector<CountryModel>> Repo::getCountries() {
  return request<std::vector<CountryModel>>(*requestManager_, Request::getCountries());
}
// No record is passed; the SendOtp case carries no body.
Repo::Acknowledgement Repo::sendOtp() { return request<EmptyResponseModel>(*requestManager_, Request::sendOtp()); }
// Each element is decoded by VerifiedPhone's from_json, so one entry missing a required key fails
// the whole list.
platform::reactive::AnyPublisher<std::vector<VerifiedPhone>> Repo::getVerifiedPhones() {
  return request<std::vector<VerifiedPhone>>(*requestManager_, Request::getVerifiedPhones());
}
Repo::Acknowledgement Repo::approvePhones() {
  return request<EmptyResponseModel>(*requestManager_, Request::approvePhones());
}

}  // namespace talvex
