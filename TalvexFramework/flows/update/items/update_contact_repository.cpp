/*
 * Implements the two contact repositories over a shared request manager. Each operation builds the
 * matching UpdateMobileVerificationRequest or UpdateEmailVerificationRequest and hands it to
 * request<T>, where T is the shape the reply is decoded into. Acknowledgements decode to
 * EmptyResponseModel, lists to vectors of entries, and adds to a model holding the new entry's id.
 * The two in-place update operations send nothing and fail at once.
 */
#include "TalvexFramework/flows/update/items/update_contact_repository.h"

#include "TalvexFramework/flows/update/items/internal/update_contact_models_json.h"
#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/errors/talvex_error.h"
#include "TalvexFramework/networking/records/internal/response_models_json.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/internal/email_verification_models_json.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/internal/mobile_verification_models_json.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verficiation_request.h"
#include "platform/foundation/internal/json_helpers.h"
#include "platform/reactive/just.h"

namespace talvex {

// The add reply must carry an integer "id"; without one decoding fails, so the add fails rather
// than yielding id 0.
void from_json(const nlohmann::json& j, UpdateAddPhoneNumberResponseModel& model) {
  model.id = platform::foundation::wire::required<std::int64_t>(j, "id");
}
void from_json(const nlohmann::json& j, UpdateAddEmailResponseModel& model) {
  model.id = platform::foundation::wire::required<std::int64_t>(j, "id");
}
using platform::reactive::AnyPublisher;

namespace {

// Builds an already-failed publisher: a subscriber gets the "unExpectedError" failure straight
// away, with no value and no request sent.
template <class T>
AnyPublisher<T> notOffered() {
  return platform::reactive::Fail<T>(std::make_shared<UnExpectedError>("unExpectedError")).eraseToAnyPublisher();
}

}  // namespace

// Phone

using Phones = UpdateMobileVerificationRepositoryImpl;
using Phone = UpdateMobileVerificationRequest;

AnyPublisher<UpdateAddPhoneNumberResponseModel> Phones::add(const std::string& countryCode,
                                                            const std::string& phoneNumber) {
  return request<UpdateAddPhoneNumberResponseModel>(*requestManager_, Phone::add(countryCode, phoneNumber));
}
// The countries come from the onboarding phone step's request, not from the update base path, so
// this is the same lookup that step reads.
AnyPublisher<std::vector<CountryModel>> Phones::getCountries() {
  return request<std::vector<CountryModel>>(*requestManager_, MobileVerficiationRequest::getCountries());
}
Phones::Acknowledgement Phones::validateOtp(const ValidateUpdatePhoneOtpRequestModel& requestModel) {
  return request<EmptyResponseModel>(*requestManager_, Phone::validateOtp(requestModel));
}
AnyPublisher<std::vector<VerifiedPhone>> Phones::getApplicantPhones() {
  return request<std::vector<VerifiedPhone>>(*requestManager_, Phone::getApplicantPhones());
}
// Entries are named by their value here, unlike sendOtp, which takes the id returned by add.
Phones::Acknowledgement Phones::makeDefault(const std::string& phoneNumber) {
  return request<EmptyResponseModel>(*requestManager_, Phone::makeDefault(phoneNumber));
}
Phones::Acknowledgement Phones::sendOtp(std::int64_t id) {
  return request<EmptyResponseModel>(*requestManager_, Phone::sendOtp(id));
}
Phones::Acknowledgement Phones::archive(const std::string& phoneNumber) {
  return request<EmptyResponseModel>(*requestManager_, Phone::archive(phoneNumber));
}
// All four arguments are ignored; the result is the immediate failure built by notOffered.
AnyPublisher<UpdateAddPhoneNumberResponseModel> Phones::update(std::int64_t, const std::string&, const std::string&,
                                                               const std::string&) {
  return notOffered<UpdateAddPhoneNumberResponseModel>();
}

// E-mail

using Emails = UpdateEmailVerificationRepositoryImpl;
using Email = UpdateEmailVerificationRequest;

Emails::Acknowledgement Emails::sendOtp(std::int64_t id) {
  return request<EmptyResponseModel>(*requestManager_, Email::sendOtp(id));
}
Emails::Acknowledgement Emails::archive(const std::string& email) {
  return request<EmptyResponseModel>(*requestManager_, Email::archive(email));
}
Emails::Acknowledgement Emails::validateOtp(const ValidateUpdateEmailOtpRequestModel& requestModel) {
  return request<EmptyResponseModel>(*requestManager_, Email::validateOtp(requestModel));
}
AnyPublisher<std::vector<VerifiedEmail>> Emails::getApplicantEmails() {
  return request<std::vector<VerifiedEmail>>(*requestManager_, Email::getApplicantEmails());
}
// The arguments are ignored; this fails at once, like the phone module's update.
Emails::Acknowledgement Emails::updateEmail(std::int64_t, const std::string&, const std::string&) {
  return notOffered<EmptyResponseModel>();
}
Emails::Acknowledgement Emails::makeDefault(const std::string& email) {
  return request<EmptyResponseModel>(*requestManager_, Email::makeDefault(email));
}
AnyPublisher<UpdateAddEmailResponseModel> Emails::add(const std::string& email) {
  return request<UpdateAddEmailResponseModel>(*requestManager_, Email::add(email));
}

}  // namespace talvex
