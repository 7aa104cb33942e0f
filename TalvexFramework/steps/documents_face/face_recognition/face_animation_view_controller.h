// The face-match result, the second screen of the face-liveness step. Scene
// "FaceAnimationViewController" of the storyboard "FaceRegonitionStoryboard"; the pre-scan screen
// sets `model` (the selfie upload's reply) before it pushes the screen.
//
// A matched face shows "ekycSuccessfullyDone" and "continue", which confirms the match with the
// gateway and hands over to the step engine. Otherwise the screen shows the gateway's message,
// "rescan" (back to the pre-scan screen) and "exit", which reports the message shown to the host
// (talvexDidFail) and closes the framework.
//
// Thread contract: main queue only; the view model's events are received on the main queue.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_ANIMATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_ANIMATION_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>

#include "TalvexFramework/steps/documents_face/face_recognition/face_animation_view_model.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_request_models.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_status_animation.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/label.h"

namespace talvex {

class FaceAnimationViewController final : public BaseViewController {
 public:
  // Resolves "ApproveFaceImageUseCase" and "CustomerSharedData" (missing: fatal trap) and takes
  // the shared step engine.
  FaceAnimationViewController();

  // Outlets of the scene.
  std::weak_ptr<platform::ui::UILabel> textLbl;
  std::weak_ptr<FaceStatusAnimation> animationView;
  std::weak_ptr<CustomButton> approveExitButton;
  std::weak_ptr<CustomButton> rescanButton;

  // The selfie upload's reply; must be set before the view loads.
  std::optional<UploadFaceImageResponseModel> model;

  const std::shared_ptr<FaceAnimationViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override;
  void bind() override;
  // Sets the picture view's outcome, the text and the buttons from `model`.
  void configureResult();

  // Actions: "continue", "exit", "rescan".
  void approveButtonAction();
  void exitAction();
  void rescanButtonAction();
  // The approval succeeded: the step engine opens the next step.
  void continueToNextStep();

 private:
  const std::shared_ptr<FaceAnimationViewModel> screenViewModel_;
  const platform::reactive::PassthroughSubject<FaceAnimationInput> input_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_ANIMATION_VIEW_CONTROLLER_H_
