#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_prescan_view_model.h"

#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_use_cases.h"
#include "TalvexFramework/steps/documents_face/face_recognition/internal/request_failure.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

FaceRecognitionPrescanViewModel::FaceRecognitionPrescanViewModel(
    std::optional<TalvexErrorSubject> error, std::optional<LoadingSubject> isLoading,
    std::shared_ptr<SubmitFaceImageUseCase> submitFaceImageUseCase,
    std::shared_ptr<SubmitLivenessVideoUseCase> submitLivenessVideoUseCase,
    std::shared_ptr<CustomerSharedData> customerSharedData)
    : error_(std::move(error)),
      isLoading_(std::move(isLoading)),
      submitFaceImageUseCase_(std::move(submitFaceImageUseCase)),
      submitLivenessVideoUseCase_(std::move(submitLivenessVideoUseCase)),
      customerSharedData_(std::move(customerSharedData)) {}

std::optional<TalvexErrorSubject> FaceRecognitionPrescanViewModel::error() const {
  std::lock_guard lock(errorMutex_);
  return error_;
}

void FaceRecognitionPrescanViewModel::setError(std::optional<TalvexErrorSubject> error) {
  std::lock_guard lock(errorMutex_);
  error_ = std::move(error);
}

void FaceRecognitionPrescanViewModel::handle(const FaceRecognitionPrescanInput& input) {
  if (const auto* capture = std::get_if<SendImage>(&input)) uploadFaceImage(*capture);
}

void FaceRecognitionPrescanViewModel::uploadFaceImage(const SendImage& capture) {
  const std::uint64_t number = ++uploads_;
  std::uint64_t none = 0;
  if (!upload_.compare_exchange_strong(none, number)) return;
  std::optional<std::string> customerId = customerSharedData_ ? customerSharedData_->customerId() : std::nullopt;
  if (isLoading_) isLoading_->send(true);
  const RequestHold self(shared_from_this());
  std::weak_ptr<FaceRecognitionPrescanViewModel> weak = self.get();
  submitFaceImageUseCase_
      ->execute(SubmitFaceImageUseCaseParams{.customerId = std::move(customerId),
                                             .image = capture.imagePath,
                                             .livenessVideoPath = capture.videoPath,
                                             .smileLivenessScore = capture.smileLivenessScore,
                                             .natureLivenessScore = capture.natureLivenessScore})
      .sink(
          [self, number](const platform::reactive::Completion& completion) {
            // A later upload (begun after a refusal ended this one) keeps its loader.
            std::uint64_t current = number;
            if (self->upload_.compare_exchange_strong(current, 0) || current == 0) {
              if (self->isLoading_) self->isLoading_->send(false);
            }
            if (!completion.isFailure()) return;
            if (auto errors = self->error()) errors->send(internal::shownFailure(completion.error()));
          },
          [weak](const UploadFaceImageResponseModel& reply) {
            if (auto model = weak.lock()) model->handleUploadReply(reply);
          })
      .store(cancellables_);
}

void FaceRecognitionPrescanViewModel::handleUploadReply(const UploadFaceImageResponseModel& reply) {
  if (reply.isSuccess == true) {
    publish(ImageUploadedSuccessfully{reply});
    return;
  }
  upload_ = 0;
  if (isLoading_) isLoading_->send(false);
  if (auto errors = error()) errors->send(std::make_shared<const ServerError>(reply.message.value_or(std::string())));
}

}  // namespace talvex
