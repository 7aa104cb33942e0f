// The face screen that the authentication flow and the update flow's face gate share: once shown,
// it starts the smile-liveness capture of the shared face scanner when the camera is allowed, and
// sends the captured natural face. A camera that is not allowed, a capture the scanner refuses or
// cannot start is shown on the scan-error overlay, whose only button reports "cameraAccessFailed"
// to the host and closes the framework. What follows a match, a capture closed without a result,
// and how the camera permission is come by, are the flow's own.
// Thread contract: main queue only; the scanner's callbacks arrive on the capture queue and are
// handed to the main queue.
#ifndef TALVEXFRAMEWORK_FLOWS_CHECKS_FACE_CHECK_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_CHECKS_FACE_CHECK_VIEW_CONTROLLER_H_

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/checks/face_check_view_model.h"
#include "TalvexFramework/steps/documents_face/capture/capture_presentation.h"
#include "TalvexFramework/steps/documents_face/capture/scanner_protocols.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace talvex {

class FaceCheckViewController : public BaseViewController, public FaceScannerProtocol {
 public:
  // Outlets, set by the nib; shown as the nib sets them.
  std::weak_ptr<platform::ui::UILabel> textLbl;
  std::weak_ptr<platform::ui::UIButton> startButton;

  // The capture screen presented last.
  const std::shared_ptr<platform::ui::UIViewController>& scanVc() const { return scanVc_; }

  void viewDidLoad() override;
  // The capture can only be presented from a screen that is shown: it starts when this screen
  // first appears, once per load.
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

 protected:
  FaceCheckViewController(std::optional<std::string> nibName,
                          std::shared_ptr<const platform::foundation::Bundle> bundle,
                          std::shared_ptr<FaceCheckViewModel> model);

  // The screen has first appeared: the flow comes by the camera and calls startCapture().
  virtual void beginCapture() { startCapture(); }
  // The face matched: the flow moves on.
  virtual void checkPassed() = 0;
  // The capture closed without a result: the applicant left the check.
  virtual void captureClosedWithoutResult() = 0;

  // Starts the capture when the camera is allowed; otherwise shows the refused camera.
  void startCapture();

  const std::shared_ptr<FaceCheckViewModel>& faceViewModel() const { return screenViewModel_; }

 private:
  void showScanError(const std::shared_ptr<const TalvexError>& error);

  const platform::reactive::PassthroughSubject<FaceCheckViewModel::Input> input_;
  const std::shared_ptr<FaceCheckViewModel> screenViewModel_;
  std::shared_ptr<platform::ui::UIViewController> scanVc_ = std::make_shared<platform::ui::UIViewController>();
  CapturePresentation capture_;
  // Whether the scanner reported since the capture started (set on the capture queue).
  const std::shared_ptr<std::atomic<bool>> captureReported_ = std::make_shared<std::atomic<bool>>(false);
  bool captureStarted_ = false;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_CHECKS_FACE_CHECK_VIEW_CONTROLLER_H_
