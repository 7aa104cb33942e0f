/*
 * Gives the shared face check its request: the captured image goes to the face authentication use
 * case, and the session's engine is held for the screen to move on after a match.
 */
#include "TalvexFramework/flows/authentication_forget/face_authentication_view_model.h"

#include "TalvexFramework/flows/authentication_forget/authentication_device_use_cases.h"

namespace talvex {

FaceAuthenticationViewModel::FaceAuthenticationViewModel(
    std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
    std::shared_ptr<AuthenticateFaceUseCase> authenticateFaceImageUseCase)
    : AuthenticationStepViewModel(std::move(engine)),
      authenticateFaceImageUseCase_(std::move(authenticateFaceImageUseCase)) {}

CheckCall<EmptyResponseModel> FaceAuthenticationViewModel::checkFace(const std::string& image) {
  return authenticateFaceImageUseCase_->execute({.image = image});
}

}  // namespace talvex
