/*
 * Each operation builds the matching NationalIdRequest case and passes it, with the shared request
 * manager, to the generic request helper, which decodes the reply into the type named here.
 * Uploads decode through the from_json of UploadNationalIdImageResponseModel. The two approvals
 * decode a bare Boolean. The step selection decodes into a model whose from_json reads nothing, so
 * any JSON reply body satisfies it.
 */
#include "TalvexFramework/steps/documents_face/national_id/national_id_repository.h"

#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/documents_face/national_id/internal/national_id_request_models_json.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_request.h"

namespace talvex {

using Repo = NationalIdRepositoryImpl;

Repo::Reply<UploadNationalIdImageResponseModel> Repo::uploadFrontImage(const UploadDocumentRequestModel& requestModel) {
  return request<UploadNationalIdImageResponseModel>(*requestManager_,
                                                     NationalIdRequest::uploadFrontImage(requestModel));
}

// The body is whatever the model's parameters() returns.
Repo::Reply<bool> Repo::approveFrontImage(const ApproveFrontNationalIdRequestModel& requestModel) {
  return request<bool>(*requestManager_, NationalIdRequest::approveFrontImage(requestModel));
}

Repo::Reply<UploadNationalIdImageResponseModel> Repo::uploadBackImage(const UploadDocumentRequestModel& requestModel) {
  return request<UploadNationalIdImageResponseModel>(*requestManager_,
                                                     NationalIdRequest::uploadBackImage(requestModel));
}

Repo::Reply<SelectPersonalConfirmationResponseModel> Repo::selectPersonalConfirmation(
    const SelectNationalIdRequestModel& requestModel) {
  return request<SelectPersonalConfirmationResponseModel>(*requestManager_,
                                                          NationalIdRequest::selectPersonalConfirmation(requestModel));
}

// The back approval has no request model and sends no body.
Repo::Reply<bool> Repo::approveBackImage() {
  return request<bool>(*requestManager_, NationalIdRequest::approveBackImage());
}

}  // namespace talvex
