// The repositories of the update flow's phone and e-mail items, one per module: the registry holds
// UpdateMobileVerificationRepositoryImpl under "UpdateMobileVerificationRepository" and
// UpdateEmailVerificationRepositoryImpl under "UpdateEmailVerificationRepository"; each module's use
// cases share its instance.
//
// Thread contract: every operation may be called on any thread and reads the session token when it
// is called; replies arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_CONTACT_REPOSITORY_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_CONTACT_REPOSITORY_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TalvexFramework/flows/update/items/update_contact_request.h"
#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/email_verification_models.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_models.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

class RequestManagerProtocol;

// The reply of an add: the id of the new, not yet verified entry ("id", a required integer).
struct UpdateAddPhoneNumberResponseModel {
  std::int64_t id = 0;
};
struct UpdateAddEmailResponseModel {
  std::int64_t id = 0;
};

// Every call fails as the request pipeline makes it fail; a reply that does not decode (a list
// entry without its value or "isDefault", an add reply without an integer "id") fails with a
// DecodingError (not a TalvexError).
class UpdateMobileVerificationRepository {
 public:
  using Acknowledgement = platform::reactive::AnyPublisher<EmptyResponseModel>;

  virtual ~UpdateMobileVerificationRepository() = default;

  virtual platform::reactive::AnyPublisher<UpdateAddPhoneNumberResponseModel> add(const std::string& countryCode,
                                                                                  const std::string& phoneNumber) = 0;
  // The country lookup ("/Lookups/Countries"), as the onboarding phone step reads it.
  virtual platform::reactive::AnyPublisher<std::vector<CountryModel>> getCountries() = 0;
  virtual Acknowledgement validateOtp(const ValidateUpdatePhoneOtpRequestModel& requestModel) = 0;
  virtual platform::reactive::AnyPublisher<std::vector<VerifiedPhone>> getApplicantPhones() = 0;
  virtual Acknowledgement makeDefault(const std::string& phoneNumber) = 0;
  virtual Acknowledgement sendOtp(std::int64_t id) = 0;
  virtual Acknowledgement archive(const std::string& phoneNumber) = 0;
  // The gateway has no call that replaces a number in place, and no screen asks for one: this
  // fails at once with "unExpectedError" and sends nothing.
  virtual platform::reactive::AnyPublisher<UpdateAddPhoneNumberResponseModel> update(
      std::int64_t id, const std::string& code, const std::string& phoneNumber, const std::string& oldPhoneNumber) = 0;
};

class UpdateMobileVerificationRepositoryImpl final : public UpdateMobileVerificationRepository {
 public:
  explicit UpdateMobileVerificationRepositoryImpl(std::shared_ptr<RequestManagerProtocol> requestManager)
      : requestManager_(std::move(requestManager)) {}

  platform::reactive::AnyPublisher<UpdateAddPhoneNumberResponseModel> add(const std::string& countryCode,
                                                                          const std::string& phoneNumber) override;
  platform::reactive::AnyPublisher<std::vector<CountryModel>> getCountries() override;
  Acknowledgement validateOtp(const ValidateUpdatePhoneOtpRequestModel& requestModel) override;
  platform::reactive::AnyPublisher<std::vector<VerifiedPhone>> getApplicantPhones() override;
  Acknowledgement makeDefault(const std::string& phoneNumber) override;
  Acknowledgement sendOtp(std::int64_t id) override;
  Acknowledgement archive(const std::string& phoneNumber) override;
  platform::reactive::AnyPublisher<UpdateAddPhoneNumberResponseModel> update(
      std::int64_t id, const std::string& code, const std::string& phoneNumber,
      const std::string& oldPhoneNumber) override;

  const std::shared_ptr<RequestManagerProtocol>& requestManager() const { return requestManager_; }

 private:
  const std::shared_ptr<RequestManagerProtocol> requestManager_;
};

class UpdateEmailVerificationRepository {
 public:
  using Acknowledgement = platform::reactive::AnyPublisher<EmptyResponseModel>;

  virtual ~UpdateEmailVerificationRepository() = default;

  virtual Acknowledgement sendOtp(std::int64_t id) = 0;
  virtual Acknowledgement archive(const std::string& email) = 0;
  virtual Acknowledgement validateOtp(const ValidateUpdateEmailOtpRequestModel& requestModel) = 0;
  virtual platform::reactive::AnyPublisher<std::vector<VerifiedEmail>> getApplicantEmails() = 0;
  // As the phone module's update: no such call exists; fails at once with "unExpectedError".
  virtual Acknowledgement updateEmail(std::int64_t id, const std::string& code, const std::string& updatedEmail) = 0;
  virtual Acknowledgement makeDefault(const std::string& email) = 0;
  virtual platform::reactive::AnyPublisher<UpdateAddEmailResponseModel> add(const std::string& email) = 0;
};

class UpdateEmailVerificationRepositoryImpl final : public UpdateEmailVerificationRepository {
 public:
  explicit UpdateEmailVerificationRepositoryImpl(std::shared_ptr<RequestManagerProtocol> requestManager)
      : requestManager_(std::move(requestManager)) {}

  Acknowledgement sendOtp(std::int64_t id) override;
  Acknowledgement archive(const std::string& email) override;
  Acknowledgement validateOtp(const ValidateUpdateEmailOtpRequestModel& requestModel) override;
  platform::reactive::AnyPublisher<std::vector<VerifiedEmail>> getApplicantEmails() override;
  Acknowledgement updateEmail(std::int64_t id, const std::string& code, const std::string& updatedEmail) override;
  Acknowledgement makeDefault(const std::string& email) override;
  platform::reactive::AnyPublisher<UpdateAddEmailResponseModel> add(const std::string& email) override;

  const std::shared_ptr<RequestManagerProtocol>& requestManager() const { return requestManager_; }

 private:
  const std::shared_ptr<RequestManagerProtocol> requestManager_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_CONTACT_REPOSITORY_H_
