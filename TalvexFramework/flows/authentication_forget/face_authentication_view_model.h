// The face check of authentication: the shared face check with the mode's request (POST
// "/authentication/UserFaceAuthentication/CheckUserFace", the Base64 text of the image's JPEG
// encoding). A refusal ends the session.
// Thread contract: as FaceCheckViewModel.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FACE_AUTHENTICATION_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FACE_AUTHENTICATION_VIEW_MODEL_H_

#include <memory>
#include <string>

#include "TalvexFramework/flows/checks/authentication_step_view_model.h"
#include "TalvexFramework/flows/checks/face_check_view_model.h"

namespace talvex {

class AuthenticateFaceUseCase;

class FaceAuthenticationViewModel final : public FaceCheckViewModel, public AuthenticationStepViewModel {
 public:
  FaceAuthenticationViewModel(std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
                              std::shared_ptr<AuthenticateFaceUseCase> authenticateFaceImageUseCase);

 protected:
  CheckCall<EmptyResponseModel> checkFace(const std::string& image) override;

 private:
  const std::shared_ptr<AuthenticateFaceUseCase> authenticateFaceImageUseCase_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FACE_AUTHENTICATION_VIEW_MODEL_H_
