// The face check of authentication (step kind 1), on the shared face screen: the camera permission
// is read, never asked for; a capture closed without a result ends the framework as the
// applicant's choice; a match moves the engine on; a refused face ends the session ("exit").
// Built with the nib "FaceAuthenticationViewController" of the framework bundle; it resolves
// "AuthenticateFaceUseCase", "CustomerSharedData" and "AuthenticationConfigurationsViewModel" when
// it is built.
// Thread contract: main queue only; the scanner's callbacks arrive on the capture queue.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FACE_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FACE_AUTHENTICATION_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/authentication_forget/face_authentication_view_model.h"
#include "TalvexFramework/flows/checks/face_check_view_controller.h"

namespace talvex {

class FaceAuthenticationViewController final : public FaceCheckViewController {
 public:
  // FaceAuthenticationViewController("FaceAuthenticationViewController", frameworkBundle())
  FaceAuthenticationViewController(std::optional<std::string> nibName,
                                   std::shared_ptr<const platform::foundation::Bundle> bundle);

  std::shared_ptr<FaceAuthenticationViewModel> screenViewModel() const {
    return std::static_pointer_cast<FaceAuthenticationViewModel>(faceViewModel());
  }

 protected:
  void checkPassed() override;
  void captureClosedWithoutResult() override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FACE_AUTHENTICATION_VIEW_CONTROLLER_H_
