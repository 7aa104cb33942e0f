/*
 * Both operations wrap their model in the matching UpdateItemsRequest case. They pass it, with the
 * held request manager, to request<EmptyResponseModel> and return that publisher unchanged.
 */
#include "TalvexFramework/flows/update/items/update_items_repository.h"

#include "TalvexFramework/flows/update/items/update_items_request.h"
#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/records/internal/response_models_json.h"
#include "TalvexFramework/networking/token/request_manager.h"

namespace talvex {

using Repo = UpdateItemsRepositoryImpl;
using Request = UpdateItemsRequest;

Repo::Acknowledgement Repo::submitUpdatePassword(const UpdatePasswordRequestModel& requestModel) {
  // requestManager_ is dereferenced without a check, so the repository must be built with a
  // non-null manager.
  return request<EmptyResponseModel>(*requestManager_, Request::submitUpdatePassword(requestModel));
}
Repo::Acknowledgement Repo::updateDeviceUDID(const UpdateDeviceUDIDRequestModel& requestModel) {
  return request<EmptyResponseModel>(*requestManager_, Request::updateDeviceUDID(requestModel));
}

}  // namespace talvex
