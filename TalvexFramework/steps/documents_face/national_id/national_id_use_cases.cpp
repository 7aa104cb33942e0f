/*
 * Turns the national-ID use-case parameters into repository request models and returns the
 * repository's publishers. Both uploads convert the capture file into image text. The front
 * approval splits the English full name into first and family names. The document choice and the
 * back approval pass straight through.
 */
#include "TalvexFramework/steps/documents_face/national_id/national_id_use_cases.h"

#include <vector>

#include "TalvexFramework/steps/documents_face/capture/capture_files.h"

namespace talvex {

namespace {

// Used by both uploads, since the back parameters are the same type as the front ones.
UploadDocumentRequestModel uploadModel(const UploadNationalIdFrontImageUseCaseParams& params) {
  return {.customerId = params.customerId, .image = imageText(params.image)};
}

}  // namespace

ApproveFrontNationalIdRequestModel approveFrontRequestModel(const std::optional<std::string>& fullNameEn) {
  // An absent or empty name gives three empty strings, which parameters() sends as three empty
  // keys.
  if (!fullNameEn || fullNameEn->empty()) return {std::string(), std::string(), std::string()};
  std::vector<std::string> pieces;
  std::size_t start = 0;
  // The loop runs through size() so the text after the last space is taken, and runs of spaces
  // give empty spans that are skipped. For example, "A  B C" gives the pieces A, B and C: first
  // name A, family name C.
  while (start <= fullNameEn->size()) {
    std::size_t end = fullNameEn->find(' ', start);
    if (end == std::string::npos) end = fullNameEn->size();
    if (end > start) pieces.push_back(fullNameEn->substr(start, end - start));
    start = end + 1;
  }
  ApproveFrontNationalIdRequestModel model;
  model.fullNameEn = *fullNameEn;
  // A name of only spaces gives no pieces, so the first and family names are empty while
  // fullNameEn keeps the spaces. parameters() then sends all three as empty. A one-word name
  // becomes both the first and the family name.
  model.firstNameEn = pieces.empty() ? std::string() : pieces.front();
  model.familyNameEn = pieces.empty() ? std::string() : pieces.back();
  return model;
}

platform::reactive::AnyPublisher<UploadNationalIdImageResponseModel> UploadNationalIdFrontImageUseCase::execute(
    const UploadNationalIdFrontImageUseCaseParams& params) {
  return repository_->uploadFrontImage(uploadModel(params));
}

platform::reactive::AnyPublisher<UploadNationalIdImageResponseModel> UploadNationalIdBackImageUseCase::execute(
    const UploadNationalIdBackImageUseCaseParams& params) {
  return repository_->uploadBackImage(uploadModel(params));
}

platform::reactive::AnyPublisher<SelectPersonalConfirmationResponseModel> SelectPersonaliConfirmationsUseCase::execute(
    const SelectPersonaliConfirmationsUseCaseParams& params) {
  return repository_->selectPersonalConfirmation(SelectNationalIdRequestModel{params.isNationalId});
}

platform::reactive::AnyPublisher<bool> ApproveFrontNationalIdUseCase::execute(
    const ApproveFrontNationalIdUseCaseParams& params) {
  return repository_->approveFrontImage(approveFrontRequestModel(params.fullNameEn));
}

platform::reactive::AnyPublisher<bool> ApproveBackNationalIdUseCase::execute(
    const ApproveBackNationalIdUseCaseParams&) {
  return repository_->approveBackImage();
}

}  // namespace talvex
