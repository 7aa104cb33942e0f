/*
 * Implements the upload and front-approval calls of the national-ID update use cases; each one
 * builds its request and returns the repository's publisher.
 */
#include "TalvexFramework/flows/update/items/update_national_id_use_cases.h"

#include "TalvexFramework/steps/documents_face/capture/capture_files.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_use_cases.h"

namespace talvex {

namespace {

// Also serves the back upload, since its parameters are the same type.
UploadDocumentRequestModel uploadModel(const UpdateUploadFrontImageUseCaseParams& params) {
  UploadDocumentRequestModel model;
  model.customerId = params.customerId;
  model.image = imageText(params.image);
  return model;
}

}  // namespace

platform::reactive::AnyPublisher<UploadNationalIdImageResponseModel> UpdateUploadFrontImageUseCase::execute(
    const UpdateUploadFrontImageUseCaseParams& params) {
  return repository_->uploadFrontImage(uploadModel(params));
}

platform::reactive::AnyPublisher<UploadNationalIdImageResponseModel> UpdateNationalIdUploadBackImageUseCase::execute(
    const UpdateNationalIdUploadBackImageUseCaseParams& params) {
  // The back upload goes to a different repository call, with a request built the same way.
  return repository_->uploadBackImage(uploadModel(params));
}

platform::reactive::AnyPublisher<EmptyResponseModel> UpdateNationalIdApproveFrontUseCase::execute(
    const UpdateNationalIdApproveFrontUseCaseParams& params) {
  return repository_->approveFrontImage(approveFrontRequestModel(params.fullNameEn));
}

}  // namespace talvex
