/*
 * Forwards each passport call through the shared request manager. Each method wraps its model in a
 * PassportRequests case, which supplies the path and body, and returns the publisher that
 * request() builds for the expected reply type.
 */
#include "TalvexFramework/steps/documents_face/passport/passport_repository.h"

#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/records/internal/response_models_json.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/documents_face/passport/internal/passport_request_models_json.h"
#include "TalvexFramework/steps/documents_face/passport/passport_requests.h"

namespace talvex {

platform::reactive::AnyPublisher<UploadPassportImageResponseModel> PassportRepositoryImpl::uploadPassportImage(
    const UploadDocumentRequestModel& requestModel) {
  return request<UploadPassportImageResponseModel>(*requestManager_,
                                                   PassportRequests::uploadPassportImage(requestModel));
}

platform::reactive::AnyPublisher<EmptyResponseModel> PassportRepositoryImpl::approvePassportImage(
    const ApprovePassportRequestModel& requestModel) {
  // An approval reply decodes as an EmptyResponseModel, so no fields of the reply are read.
  return request<EmptyResponseModel>(*requestManager_, PassportRequests::approvePassportImage(requestModel));
}

}  // namespace talvex
