// The face pre-scan screen: the first screen of the smile-liveness step, which explains the face
// capture, starts it through the shared smile-liveness scanner, uploads the selfie and pushes the
// match result. Scene "FaceRecognitionPrescanViewController" of the storyboard
// "FaceRegonitionStoryboard".
//
// A failed capture shows the scan-error overlay (rescan, or exit with a report to the host); a
// refused upload or a failed request shows the base screen's error popup.
//
// Thread contract: main queue, apart from the capture callbacks, which arrive on the capture
// framework's queue and pass their values straight to the view model.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_RECOGNITION_PRESCAN_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_RECOGNITION_PRESCAN_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/steps/documents_face/capture/capture_presentation.h"
#include "TalvexFramework/steps/documents_face/capture/scanner_protocols.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_prescan_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/label.h"

namespace talvex {

class FaceRecognitionPrescanViewController final : public BaseViewController, public FaceScannerProtocol {
 public:
  // Resolves "SubmitFaceImageUseCase", "SubmitLivenessVideoUseCase" and "CustomerSharedData"
  // (missing: fatal trap).
  FaceRecognitionPrescanViewController();

  // Outlets of the scene.
  std::weak_ptr<platform::ui::UILabel> textLbl;
  std::weak_ptr<CustomButton> startButton;
  // The capture screen last presented; a plain screen until the first capture.
  std::shared_ptr<platform::ui::UIViewController> scanVc = std::make_shared<platform::ui::UIViewController>();

  const std::shared_ptr<FaceRecognitionPrescanViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override;
  void bind() override;
  void bindError() override;
  void setupUI();
  // Makes this screen the scanner's delegate and presents a new capture screen; nothing while a
  // capture screen is open or an upload runs.
  void startScan();
  void startButtonAction();
  void buttonClicked();
  // A ScanError on the overlay, anything else on the base screen's popup.
  void showScanError(const std::shared_ptr<const TalvexError>& error);
  // The scan-error overlay of a capture failure: rescan starts a new capture (the overlay stays
  // under it), exit reports the overlay's text to the host and closes the framework.
  void showFaceScanOverlay(const std::shared_ptr<const TalvexError>& error);
  // Pushes the match result with the whole reply, once the capture screen has closed.
  void showFaceResult(const UploadFaceImageResponseModel& model);

  void faceScanSucceeded(const std::string& imagePath, const std::string& videoPath,
                         std::optional<double> smileLivenessScore, std::optional<double> natureLivenessScore) override;
  void faceScanFailed(const std::string& error) override;

 private:
  const std::shared_ptr<FaceRecognitionPrescanViewModel> screenViewModel_;
  const platform::reactive::PassthroughSubject<FaceRecognitionPrescanInput> input_;
  CapturePresentation capture_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_RECOGNITION_PRESCAN_VIEW_CONTROLLER_H_
