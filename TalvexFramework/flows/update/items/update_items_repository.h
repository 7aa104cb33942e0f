// The repository of the update items that change one value at once (password, device): one
// operation per call of UpdateItemsRequest. The registry holds it under "UpdateItemsRepository";
// SubmitUpdatePasswordUseCase and UpdateDeviceUDIDUseCase are built over it.
//
// Thread contract: every operation may be called on any thread and reads the session token when it
// is called; replies arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ITEMS_REPOSITORY_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ITEMS_REPOSITORY_H_

#include <memory>

#include "TalvexFramework/flows/update/update_device_udid_request_model.h"
#include "TalvexFramework/flows/update/update_password_request_model.h"
#include "TalvexFramework/networking/records/response_models.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

class RequestManagerProtocol;

// Every call fails as the request pipeline makes it fail; a reply that does not decode fails with
// a DecodingError (not a TalvexError).
class UpdateItemsRepository {
 public:
  using Acknowledgement = platform::reactive::AnyPublisher<EmptyResponseModel>;

  virtual ~UpdateItemsRepository() = default;

  virtual Acknowledgement submitUpdatePassword(const UpdatePasswordRequestModel& requestModel) = 0;
  virtual Acknowledgement updateDeviceUDID(const UpdateDeviceUDIDRequestModel& requestModel) = 0;
};

class UpdateItemsRepositoryImpl final : public UpdateItemsRepository {
 public:
  explicit UpdateItemsRepositoryImpl(std::shared_ptr<RequestManagerProtocol> requestManager)
      : requestManager_(std::move(requestManager)) {}

  Acknowledgement submitUpdatePassword(const UpdatePasswordRequestModel& requestModel) override;
  Acknowledgement updateDeviceUDID(const UpdateDeviceUDIDRequestModel& requestModel) override;

 private:
  const std::shared_ptr<RequestManagerProtocol> requestManager_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ITEMS_REPOSITORY_H_
