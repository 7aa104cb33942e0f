/*
 * Implements the document uploads of the update items and the translation check; each call builds
 * its request and passes it to the update repository, whose publisher is returned unchanged.
 */
#include "TalvexFramework/flows/update/items/update_items_use_cases.h"

#include "TalvexFramework/steps/documents_face/capture/capture_files.h"
#include "platform/reactive/just.h"

namespace talvex::update_item_calls {

using platform::reactive::AnyPublisher;

namespace {

// The image text of the capture and the customer id when one is given; nothing else.
UploadDocumentRequestModel uploadModel(const std::optional<std::string>& customerId, const std::string& image) {
  UploadDocumentRequestModel model;
  model.customerId = customerId;
  // imageText reads the capture file named by the parameter's text.
  model.image = imageText(image);
  return model;
}

}  // namespace

AnyPublisher<UploadNationalIdImageResponseModel> uploadFrontImage(UpdateRerpository& repository,
                                                                  const UpdateUploadFrontImageUseCaseParams& params) {
  // The front and back uploads build the same request, and only the repository call differs.
  return repository.uploadFrontImage(uploadModel(params.customerId, params.image));
}

AnyPublisher<UploadNationalIdImageResponseModel> uploadBackImage(
    UpdateRerpository& repository, const UpdateNationalIdUploadBackImageUseCaseParams& params) {
  return repository.uploadBackImage(uploadModel(params.customerId, params.image));
}

AnyPublisher<bool> isTranslationEnableld(UpdateRerpository&, const IsTranslationEnableldUseCaseParams&) {
  // The reply is synchronous: a subscriber receives false and the completion as soon as it
  // subscribes.
  return platform::reactive::Just<bool>(false).eraseToAnyPublisher();
}

AnyPublisher<UploadPassportImageResponseModel> uploadPassportImage(
    UpdateRerpository& repository, const UploadUpdatePassportImageUseCaseParams& params) {
  return repository.uploadPassportImage(uploadModel(params.customerId, params.image));
}

}  // namespace talvex::update_item_calls
