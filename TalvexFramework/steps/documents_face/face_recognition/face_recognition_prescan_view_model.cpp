/*
 * Uploads a captured selfie for the pre-scan screen. handle sends SendImage to uploadFaceImage,
 * which guards on beginRequest, reads the customer id at send time and runs the submit use case.
 * handleUploadReply then either publishes the reply for the screen or turns it into a refusal.
 */
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_prescan_view_model.h"

#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_use_cases.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

FaceRecognitionPrescanViewModel::FaceRecognitionPrescanViewModel(
    std::optional<TalvexErrorSubject> error, std::optional<LoadingSubject> isLoading,
    std::shared_ptr<SubmitFaceImageUseCase> submitFaceImageUseCase,
    std::shared_ptr<SubmitLivenessVideoUseCase> submitLivenessVideoUseCase,
    std::shared_ptr<CustomerSharedData> customerSharedData)
    : RequestStateViewModel(std::move(error), std::move(isLoading)),
      submitFaceImageUseCase_(std::move(submitFaceImageUseCase)),
      submitLivenessVideoUseCase_(std::move(submitLivenessVideoUseCase)),
      customerSharedData_(std::move(customerSharedData)) {}

void FaceRecognitionPrescanViewModel::handle(const FaceRecognitionPrescanInput& input) {
  if (const auto* capture = std::get_if<SendImage>(&input)) uploadFaceImage(*capture);
}

void FaceRecognitionPrescanViewModel::uploadFaceImage(const SendImage& capture) {
  // False means an upload is already running, so this capture is dropped.
  if (!beginRequest()) return;
  // A missing CustomerSharedData or an unset id sends no customer id; it is not an error.
  std::optional<std::string> customerId = customerSharedData_ ? customerSharedData_->customerId() : std::nullopt;
  // shared_from_this requires that a shared_ptr already owns this view model.
  const RequestHold self(shared_from_this());
  submitFaceImageUseCase_
      ->execute(SubmitFaceImageUseCaseParams{.customerId = std::move(customerId),
                                             .image = capture.imagePath,
                                             .livenessVideoPath = capture.videoPath,
                                             .smileLivenessScore = capture.smileLivenessScore,
                                             .natureLivenessScore = capture.natureLivenessScore})
      .sink(requestEnd(), [self](const UploadFaceImageResponseModel& reply) { self->handleUploadReply(reply); })
      .store(cancellables_);
}

void FaceRecognitionPrescanViewModel::handleUploadReply(const UploadFaceImageResponseModel& reply) {
  // Only an explicit true is accepted. False and an absent isSuccess both refuse: a reply with no
  // isSuccess and message "x" becomes ServerError("x").
  if (reply.isSuccess == true) {
    publish(ImageUploadedSuccessfully{reply});
    return;
  }
  // A refusal without a message becomes a ServerError with empty text.
  refuseRequest(std::make_shared<const ServerError>(reply.message.value_or(std::string())));
}

}  // namespace talvex
