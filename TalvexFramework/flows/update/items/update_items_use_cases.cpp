#include "TalvexFramework/flows/update/items/update_items_use_cases.h"

#include "TalvexFramework/steps/documents_face/capture/capture_files.h"
#include "platform/reactive/just.h"

namespace talvex {

using platform::reactive::AnyPublisher;

namespace {

// The image text of the capture and the customer id when one is given; nothing else.
UploadDocumentRequestModel uploadModel(const std::optional<std::string>& customerId, const std::string& image) {
  UploadDocumentRequestModel model;
  model.customerId = customerId;
  model.image = imageText(image);
  return model;
}

}  // namespace

AnyPublisher<std::vector<SecurityQuestionModel>> GetUpdateSecuirtyQuestionsUseCase::execute(
    const GetUpdateSecuirtyQuestionsUseCaseParams&) {
  return repository_->getSecurityQuestions();
}

AnyPublisher<EmptyResponseModel> SubmitUpdateSecuirtyQuestionsUseCase::execute(
    const SubmitUpdateSecuirtyQuestionsUseCaseParams& params) {
  return repository_->submitSecurityQuestions({.questions = params.questions});
}

AnyPublisher<EmptyResponseModel> SendUpdateLocationInfoUseCase::execute(
    const SendUpdateLocationInfoUseCaseParams& params) {
  return repository_->updatLocationInfo({.latitude = params.latitude, .longitude = params.longitude});
}

AnyPublisher<UploadNationalIdImageResponseModel> UpdateUploadFrontImageUseCase::execute(
    const UpdateUploadFrontImageUseCaseParams& params) {
  return repository_->uploadFrontImage(uploadModel(params.customerId, params.image));
}

AnyPublisher<UploadNationalIdImageResponseModel> UpdateNationalIdUploadBackImageUseCase::execute(
    const UpdateNationalIdUploadBackImageUseCaseParams& params) {
  return repository_->uploadBackImage(uploadModel(params.customerId, params.image));
}

AnyPublisher<EmptyResponseModel> UpdateNationalIdApproveFrontUseCase::execute(
    const UpdateNationalIdApproveFrontUseCaseParams& params) {
  return repository_->approveFrontImage(approveFrontRequestModel(params.fullNameEn));
}

AnyPublisher<EmptyResponseModel> UpdateNationalIdApproveBackUseCase::execute(
    const UpdateNationalIdApproveBackUseCaseParams&) {
  return repository_->approveBackImage();
}

AnyPublisher<bool> IsTranslationEnableldUseCase::execute(const IsTranslationEnableldUseCaseParams&) {
  return platform::reactive::Just<bool>(false).eraseToAnyPublisher();
}

AnyPublisher<UploadPassportImageResponseModel> UploadUpdatePassportImageUseCase::execute(
    const UploadUpdatePassportImageUseCaseParams& params) {
  return repository_->uploadPassportImage(uploadModel(params.customerId, params.image));
}

AnyPublisher<EmptyResponseModel> ApproveUpdatePassportUseCase::execute(
    const ApproveUpdatePassportUseCaseParams& params) {
  return repository_->approvePassportImage({.fullNameAR = params.fullNameAR.value_or("")});
}

}  // namespace talvex
