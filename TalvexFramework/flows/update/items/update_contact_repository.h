// The repository of the update flow's phone and e-mail items, one instance per kind: the registry
// holds the phone one under "UpdateMobileVerificationRepository" and the e-mail one under
// "UpdateEmailVerificationRepository"; each kind's use cases share its instance.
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
#include "TalvexFramework/steps/contact_credentials/contact_steps/verified_contacts_view_model.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

class RequestManagerProtocol;

// The reply of an add: the id of the new, not yet verified entry ("id", a required integer).
struct UpdateAddPhoneNumberResponseModel {
  std::int64_t id = 0;
};
using UpdateAddEmailResponseModel = UpdateAddPhoneNumberResponseModel;

// Every call fails as the request pipeline makes it fail; a reply that does not decode (a list
// entry without its value or "isDefault", an add reply without an integer "id") fails with a
// DecodingError (not a TalvexError).
class UpdateContactRepository {
 public:
  using Acknowledgement = platform::reactive::AnyPublisher<EmptyResponseModel>;

  virtual ~UpdateContactRepository() = default;

  // The applicant's verified entries, in the order received.
  virtual platform::reactive::AnyPublisher<std::vector<ContactRow>> getList() = 0;
  // `countryCode` is sent by the phone kind only.
  virtual platform::reactive::AnyPublisher<UpdateAddPhoneNumberResponseModel> add(const std::string& countryCode,
                                                                                 const std::string& value) = 0;
  virtual Acknowledgement sendOtp(std::int64_t id) = 0;
  virtual Acknowledgement validateOtp(const std::string& otp, std::int64_t id) = 0;
  virtual Acknowledgement makeDefault(const std::string& value) = 0;
  virtual Acknowledgement archive(const std::string& value) = 0;
};

class UpdateContactRepositoryImpl final : public UpdateContactRepository {
 public:
  UpdateContactRepositoryImpl(UpdateContactKind kind, std::shared_ptr<RequestManagerProtocol> requestManager)
      : kind_(kind), requestManager_(std::move(requestManager)) {}

  platform::reactive::AnyPublisher<std::vector<ContactRow>> getList() override;
  platform::reactive::AnyPublisher<UpdateAddPhoneNumberResponseModel> add(const std::string& countryCode,
                                                                         const std::string& value) override;
  Acknowledgement sendOtp(std::int64_t id) override;
  Acknowledgement validateOtp(const std::string& otp, std::int64_t id) override;
  Acknowledgement makeDefault(const std::string& value) override;
  Acknowledgement archive(const std::string& value) override;

 private:
  const UpdateContactKind kind_;
  const std::shared_ptr<RequestManagerProtocol> requestManager_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_CONTACT_REPOSITORY_H_
