#include "TalvexFramework/steps/documents_face/face_recognition/face_animation_view_model.h"

#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_use_cases.h"
#include "TalvexFramework/steps/documents_face/face_recognition/internal/request_failure.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

FaceAnimationViewModel::FaceAnimationViewModel(std::optional<TalvexErrorSubject> error,
                                               std::optional<LoadingSubject> isLoading,
                                               std::shared_ptr<ApproveFaceImageUseCase> approveFaceImageUseCase,
                                               std::shared_ptr<CustomerSharedData> customerSharedData,
                                               std::shared_ptr<AppConfigurationsViewModel> configurationViewModel)
    : error_(std::move(error)),
      isLoading_(std::move(isLoading)),
      approveFaceImageUseCase_(std::move(approveFaceImageUseCase)),
      customerSharedData_(std::move(customerSharedData)),
      configurationViewModel_(std::move(configurationViewModel)) {}

std::optional<TalvexErrorSubject> FaceAnimationViewModel::error() const {
  std::lock_guard lock(errorMutex_);
  return error_;
}

void FaceAnimationViewModel::setError(std::optional<TalvexErrorSubject> error) {
  std::lock_guard lock(errorMutex_);
  error_ = std::move(error);
}

void FaceAnimationViewModel::handle(const FaceAnimationInput& input) {
  if (std::holds_alternative<ApproveImage>(input)) approve();
}

void FaceAnimationViewModel::approve() {
  if (approving_.exchange(true)) return;
  if (isLoading_) isLoading_->send(true);
  const RequestHold self(std::static_pointer_cast<FaceAnimationViewModel>(shared_from_this()));
  std::weak_ptr<FaceAnimationViewModel> weak = self.get();
  approveFaceImageUseCase_->execute(ApproveFaceImageUseCaseParams{})
      .sink(
          [self](const platform::reactive::Completion& completion) {
            self->approving_ = false;
            if (self->isLoading_) self->isLoading_->send(false);
            if (!completion.isFailure()) return;
            if (auto errors = self->error()) errors->send(internal::shownFailure(completion.error()));
          },
          [weak](const EmptyResponseModel&) {
            if (auto model = weak.lock()) model->publish(ImageApprovedSuccessfully{});
          })
      .store(cancellables_);
}

}  // namespace talvex
