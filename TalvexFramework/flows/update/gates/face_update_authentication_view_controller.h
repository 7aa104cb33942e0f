// The face gate of the update flow: the shared face screen with the update request for the picked
// item. It asks for the camera when the applicant has not decided; a match opens the item's update
// screen; a refused match, a capture failure or a refused camera ends the session; a capture closed
// without a result goes back to the hub with nothing reported.
// Nib "FaceUpdateAuthenticationViewController"; it resolves "UpdateAuthenticateFaceUseCase".
// Thread contract: the screen on the main queue; the scanner reports on its own queue; replies on
// the URL session's queue.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_FACE_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_FACE_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/checks/face_check_view_controller.h"
#include "TalvexFramework/flows/checks/face_check_view_model.h"
#include "TalvexFramework/flows/update/gates/update_gate.h"

namespace talvex {

class UpdateAuthenticateFaceUseCase;

class FaceUpdateAuthenticationViewModel final : public FaceCheckViewModel, public UpdateGateStep {
 public:
  explicit FaceUpdateAuthenticationViewModel(std::shared_ptr<UpdateAuthenticateFaceUseCase> useCase)
      : authenticateFaceImageUseCase_(std::move(useCase)) {}

 protected:
  CheckCall<EmptyResponseModel> checkFace(const std::string& image) override;

 private:
  const std::shared_ptr<UpdateAuthenticateFaceUseCase> authenticateFaceImageUseCase_;
};

class FaceUpdateAuthenticationViewController final : public FaceCheckViewController, public UpdateGateViewController {
 public:
  FaceUpdateAuthenticationViewController(std::optional<std::string> nibName,
                                         std::shared_ptr<const platform::foundation::Bundle> bundle);

  std::shared_ptr<FaceUpdateAuthenticationViewModel> screenViewModel() const {
    return std::static_pointer_cast<FaceUpdateAuthenticationViewModel>(faceViewModel());
  }

  void viewDidLoad() override;

  // Checks the camera permission and starts the capture, or reports the refused camera.
  void startFaceCapture() { startCapture(); }

 protected:
  // Asks for the camera when the applicant has not decided, then starts the capture.
  void beginCapture() override;
  void checkPassed() override { navigateToUpdateStep(*this); }
  void captureClosedWithoutResult() override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_FACE_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_
