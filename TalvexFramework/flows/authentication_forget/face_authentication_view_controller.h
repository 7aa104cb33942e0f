// The face check of authentication (step kind 1): once shown, the screen reads the camera
// permission and, when the camera is allowed, starts the smile-liveness capture of the shared face
// scanner; the captured natural face is uploaded and compared. A camera that is not allowed (the
// screen never asks), a capture the scanner refuses or cannot start is shown on the scan-error
// overlay, whose only button reports "cameraAccessFailed" to the host and closes the framework; a
// capture closed without a result ends the framework as the applicant's choice. A refused face
// ends the session ("exit").
// Built with the nib "FaceAuthenticationViewController" of the framework bundle; it resolves
// "AuthenticateFaceUseCase", "CustomerSharedData" and "AuthenticationConfigurationsViewModel" when
// it is built.
// Thread contract: main queue only; the scanner's callbacks arrive on the capture queue and are
// handed to the main queue.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FACE_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FACE_AUTHENTICATION_VIEW_CONTROLLER_H_

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/authentication_forget/face_authentication_view_model.h"
#include "TalvexFramework/steps/documents_face/capture/capture_presentation.h"
#include "TalvexFramework/steps/documents_face/capture/scanner_protocols.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace talvex {

class FaceAuthenticationViewController : public BaseViewController, public FaceScannerProtocol {
 public:
  // FaceAuthenticationViewController("FaceAuthenticationViewController", frameworkBundle())
  FaceAuthenticationViewController(std::optional<std::string> nibName,
                                   std::shared_ptr<const platform::foundation::Bundle> bundle);

  // Outlets, set by the nib; shown as the nib sets them.
  std::weak_ptr<platform::ui::UILabel> textLbl;
  std::weak_ptr<platform::ui::UIButton> startButton;

  const std::shared_ptr<FaceAuthenticationViewModel>& screenViewModel() const { return screenViewModel_; }
  // The capture screen presented last.
  const std::shared_ptr<platform::ui::UIViewController>& scanVc() const { return scanVc_; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void bind() override;
  // Capture failures go to the scan-error overlay, every other failure to the base popup.
  void bindError() override;

  // FaceScannerProtocol (capture queue).
  void faceScanSucceeded(const std::string& imagePath, const std::string& videoPath,
                         std::optional<double> smileLivenessScore, std::optional<double> natureLivenessScore) override;
  void faceScanFailed(const std::string& error) override;

  // Closes the capture screen.
  void buttonClicked();

 private:
  void startCapture();
  void showScanError(const std::shared_ptr<const TalvexError>& error);

  const platform::reactive::PassthroughSubject<FaceAuthenticationViewModel::Input> input_;
  const std::shared_ptr<FaceAuthenticationViewModel> screenViewModel_;
  std::shared_ptr<platform::ui::UIViewController> scanVc_ = std::make_shared<platform::ui::UIViewController>();
  CapturePresentation capture_;
  // Whether the scanner reported since the capture started (set on the capture queue).
  const std::shared_ptr<std::atomic<bool>> captureReported_ = std::make_shared<std::atomic<bool>>(false);
  bool captureStarted_ = false;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FACE_AUTHENTICATION_VIEW_CONTROLLER_H_
