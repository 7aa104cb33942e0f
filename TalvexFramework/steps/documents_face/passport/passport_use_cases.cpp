#include "TalvexFramework/steps/documents_face/passport/passport_use_cases.h"

#include "TalvexFramework/steps/documents_face/capture/capture_files.h"

namespace talvex {

platform::reactive::AnyPublisher<UploadPassportImageResponseModel> UploadPassportImageUseCase::execute(
    const UploadPassportImageUseCaseParams& params) {
  UploadDocumentRequestModel model;
  model.customerId = params.customerId;
  model.image = imageText(params.image);
  return repository_->uploadPassportImage(model);
}

platform::reactive::AnyPublisher<EmptyResponseModel> ApprovePassportUseCase::execute(
    const ApprovePassportUseCaseParams& params) {
  return repository_->approvePassportImage(
      ApprovePassportRequestModel{params.fullNameAR && !params.fullNameAR->empty() ? *params.fullNameAR : ""});
}

}  // namespace talvex
