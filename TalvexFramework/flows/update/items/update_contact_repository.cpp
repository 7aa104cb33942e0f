#include "TalvexFramework/flows/update/items/update_contact_repository.h"

#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/records/internal/response_models_json.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/internal/email_verification_models_json.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/internal/mobile_verification_models_json.h"
#include "platform/foundation/internal/json_helpers.h"

namespace talvex {

void from_json(const nlohmann::json& j, UpdateAddPhoneNumberResponseModel& model) {
  model.id = platform::foundation::wire::required<std::int64_t>(j, "id");
}
void to_json(nlohmann::json& j, const UpdateAddPhoneNumberResponseModel& model) { j = nlohmann::json{{"id", model.id}}; }

using Repo = UpdateContactRepositoryImpl;
using platform::reactive::AnyPublisher;
using Phone = UpdateMobileVerificationRequest;
using Email = UpdateEmailVerificationRequest;

AnyPublisher<std::vector<ContactRow>> Repo::getList() {
  if (kind_ == UpdateContactKind::phone) {
    return request<std::vector<VerifiedPhone>>(*requestManager_, Phone::getApplicantPhones())
        .map([](const std::vector<VerifiedPhone>& phones) {
          std::vector<ContactRow> rows;
          for (const auto& phone : phones) rows.push_back({phone.phoneNumber, phone.isDefault});
          return rows;
        });
  }
  return request<std::vector<VerifiedEmail>>(*requestManager_, Email::getApplicantEmails())
      .map([](const std::vector<VerifiedEmail>& emails) {
        std::vector<ContactRow> rows;
        for (const auto& email : emails) rows.push_back({email.email, email.isDefault});
        return rows;
      });
}

AnyPublisher<UpdateAddPhoneNumberResponseModel> Repo::add(const std::string& countryCode, const std::string& value) {
  if (kind_ == UpdateContactKind::phone) {
    return request<UpdateAddPhoneNumberResponseModel>(*requestManager_, Phone::add(countryCode, value));
  }
  return request<UpdateAddEmailResponseModel>(*requestManager_, Email::add(value));
}

Repo::Acknowledgement Repo::sendOtp(std::int64_t id) {
  if (kind_ == UpdateContactKind::phone) return request<EmptyResponseModel>(*requestManager_, Phone::sendOtp(id));
  return request<EmptyResponseModel>(*requestManager_, Email::sendOtp(id));
}

Repo::Acknowledgement Repo::validateOtp(const std::string& otp, std::int64_t id) {
  if (kind_ == UpdateContactKind::phone) {
    return request<EmptyResponseModel>(*requestManager_, Phone::validateOtp({.otp = otp, .id = id}));
  }
  return request<EmptyResponseModel>(*requestManager_, Email::validateOtp({.otp = otp, .id = id}));
}

Repo::Acknowledgement Repo::makeDefault(const std::string& value) {
  if (kind_ == UpdateContactKind::phone) return request<EmptyResponseModel>(*requestManager_, Phone::makeDefault(value));
  return request<EmptyResponseModel>(*requestManager_, Email::makeDefault(value));
}

Repo::Acknowledgement Repo::archive(const std::string& value) {
  if (kind_ == UpdateContactKind::phone) return request<EmptyResponseModel>(*requestManager_, Phone::archive(value));
  return request<EmptyResponseModel>(*requestManager_, Email::archive(value));
}

}  // namespace talvex
