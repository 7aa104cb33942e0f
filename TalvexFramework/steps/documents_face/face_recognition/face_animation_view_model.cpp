/*
 * Runs the face-approval request for the result screen. handle sends the single input case to
 * approve, which guards on beginRequest and sends one approval. A value publishes the success
 * output, and the request's end and failure are handled by requestEnd from the base request-state
 * model.
 */
#include "TalvexFramework/steps/documents_face/face_recognition/face_animation_view_model.h"

#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_use_cases.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

FaceAnimationViewModel::FaceAnimationViewModel(std::optional<TalvexErrorSubject> error,
                                               std::optional<LoadingSubject> isLoading,
                                               std::shared_ptr<ApproveFaceImageUseCase> approveFaceImageUseCase,
                                               std::shared_ptr<CustomerSharedData> customerSharedData,
                                               std::shared_ptr<AppConfigurationsViewModel> configurationViewModel)
    : RequestStateViewModel(std::move(error), std::move(isLoading)),
      approveFaceImageUseCase_(std::move(approveFaceImageUseCase)),
      customerSharedData_(std::move(customerSharedData)),
      configurationViewModel_(std::move(configurationViewModel)) {}

void FaceAnimationViewModel::handle(const FaceAnimationInput& input) {
  if (std::holds_alternative<ApproveImage>(input)) approve();
}

void FaceAnimationViewModel::approve() {
  // False means an approval is already running, so this input is dropped.
  if (!beginRequest()) return;
  // shared_from_this requires that a shared_ptr already owns the view model; the screen builds it
  // with make_shared.
  const RequestHold self(std::static_pointer_cast<FaceAnimationViewModel>(shared_from_this()));
  // The subscription is kept in cancellables_, so it lasts as long as the view model keeps that
  // set.
  approveFaceImageUseCase_->execute(ApproveFaceImageUseCaseParams{})
      .sink(requestEnd(), [self](const EmptyResponseModel&) { self->publish(ImageApprovedSuccessfully{}); })
      .store(cancellables_);
}

}  // namespace talvex
