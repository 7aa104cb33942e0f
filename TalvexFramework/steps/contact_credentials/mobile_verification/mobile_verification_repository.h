// The phone step's repository: one operation per server call, each with the stored session
// token. The registry holds it under "MobileVerificationRepository".
// Thread contract: may be called from any thread; a request is sent when its publisher is
// subscribed, and replies arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_VERIFICATION_REPOSITORY_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_VERIFICATION_REPOSITORY_H_

#include <memory>
#include <vector>

#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_models.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

class RequestManagerProtocol;

class MobileVerificationRepository {
 public:
  using Acknowledgement = platform::reactive::AnyPublisher<EmptyResponseModel>;

  virtual ~MobileVerificationRepository() = default;
  virtual Acknowledgement addPhoneNumber(const SendOtpRequestModel& request) = 0;
  virtual Acknowledgement submitOtp(const SubmitOtpRequestModel& request) = 0;
  virtual Acknowledgement setDefault(const SetDefaultRequestModel& request) = 0;
  virtual Acknowledgement deletePhone(const DeletePhoneRequestModel& request) = 0;
  virtual platform::reactive::AnyPublisher<std::vector<CountryModel>> getCountries() = 0;
  virtual Acknowledgement sendOtp() = 0;
  virtual platform::reactive::AnyPublisher<std::vector<VerifiedPhone>> getVerifiedPhones() = 0;
  virtual Acknowledgement approvePhones() = 0;
};

class MobileVerificationRepositoryImpl final : public MobileVerificationRepository {
 public:
  explicit MobileVerificationRepositoryImpl(std::shared_ptr<RequestManagerProtocol> requestManager)
      : requestManager_(std::move(requestManager)) {}

  Acknowledgement addPhoneNumber(const SendOtpRequestModel& request) override;
  Acknowledgement submitOtp(const SubmitOtpRequestModel& request) override;
  Acknowledgement setDefault(const SetDefaultRequestModel& request) override;
  Acknowledgement deletePhone(const DeletePhoneRequestModel& request) override;
  platform::reactive::AnyPublisher<std::vector<CountryModel>> getCountries() override;
  Acknowledgement sendOtp() override;
  platform::reactive::AnyPublisher<std::vector<VerifiedPhone>> getVerifiedPhones() override;
  Acknowledgement approvePhones() override;

 private:
  const std::shared_ptr<RequestManagerProtocol> requestManager_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MOBILE_VERIFICATION_REPOSITORY_H_
