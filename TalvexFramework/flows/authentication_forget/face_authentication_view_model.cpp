#include "TalvexFramework/flows/authentication_forget/face_authentication_view_model.h"

#include "TalvexFramework/flows/authentication_forget/authentication_device_use_cases.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

using platform::reactive::Completion;

FaceAuthenticationViewModel::FaceAuthenticationViewModel(
    std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
    std::shared_ptr<AuthenticateFaceUseCase> authenticateFaceImageUseCase)
    : AuthenticationStepViewModelBase(std::move(engine)),
      authenticateFaceImageUseCase_(std::move(authenticateFaceImageUseCase)) {}

void FaceAuthenticationViewModel::handle(const Input& input) {
  if (!beginRequest()) return;
  sendLoading(true);
  const RequestHold self(shared_from_this());
  std::weak_ptr<FaceAuthenticationViewModel> weak = self.get();
  authenticateFaceImageUseCase_->execute({.image = std::get<FaceAuthenticationInput::SendImage>(input).image})
      .sink(
          [self](const Completion& completion) {
            self->endRequest();
            self->sendLoading(false);
            if (completion.isFailure()) self->sendError(authenticationFailure(completion.error()));
          },
          [weak](const EmptyResponseModel&) {
            if (auto model = weak.lock()) model->publish(FaceAuthenticationOutput::ImageAuthenticatedSuccessfully{});
          })
      .store(cancellables_);
}

}  // namespace talvex
