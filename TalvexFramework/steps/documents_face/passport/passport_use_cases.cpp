/*
 * Turns use-case parameters into repository request models.
 */
#include "TalvexFramework/steps/documents_face/passport/passport_use_cases.h"

#include "TalvexFramework/steps/documents_face/capture/capture_files.h"

namespace talvex {

platform::reactive::AnyPublisher<UploadPassportImageResponseModel> UploadPassportImageUseCase::execute(
    const UploadPassportImageUseCaseParams& params) {
  // imageText reads and encodes the capture file on this thread.
  return repository_->uploadPassportImage({.customerId = params.customerId, .image = imageText(params.image)});
}

platform::reactive::AnyPublisher<EmptyResponseModel> ApprovePassportUseCase::execute(
    const ApprovePassportUseCaseParams& params) {
  // fullNameAR is always set here, so parameters() always gives one entry; an absent name sends
  // {"fullNameAr": ""}.
  return repository_->approvePassportImage(
      ApprovePassportRequestModel{params.fullNameAR && !params.fullNameAR->empty() ? *params.fullNameAR : ""});
}

}  // namespace talvex
