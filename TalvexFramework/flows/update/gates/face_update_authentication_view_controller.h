// The face gate of the update flow: makes sure it may use the camera (asking when the applicant
// has not decided), runs the smile-liveness capture of the shared scanner and sends the captured
// face for comparison with the one on record. A match opens the item's update screen; a refused
// match, a capture failure or a refused camera ends the session.
// Nib "FaceUpdateAuthenticationViewController"; it resolves "UpdateAuthenticateFaceUseCase".
// Thread contract: the screen on the main queue; the scanner reports on its own queue; replies on
// the URL session's queue.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_FACE_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_FACE_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "TalvexFramework/flows/update/gates/update_gate.h"
#include "TalvexFramework/steps/documents_face/capture/capture_presentation.h"
#include "TalvexFramework/steps/documents_face/capture/scanner_protocols.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace talvex {

class UpdateAuthenticateFaceUseCase;

struct FaceUpdateAuthenticationInput {
  // The captured image's location (file-URL text).
  struct SendImage {
    std::string imagePath;
    bool operator==(const SendImage&) const = default;
  };
  using Case = std::variant<SendImage>;
};
struct FaceUpdateAuthenticationOutput {
  struct ImageAuthenticatedSuccessfully {
    bool operator==(const ImageAuthenticatedSuccessfully&) const = default;
  };
  using Case = std::variant<ImageAuthenticatedSuccessfully>;
};

class FaceUpdateAuthenticationViewModel final
    : public UpdateGateViewModelBase,
      public InputOutputViewModel<FaceUpdateAuthenticationViewModel, FaceUpdateAuthenticationInput::Case,
                                  FaceUpdateAuthenticationOutput::Case> {
 public:
  using Input = FaceUpdateAuthenticationInput::Case;
  using Output = FaceUpdateAuthenticationOutput::Case;

  explicit FaceUpdateAuthenticationViewModel(std::shared_ptr<UpdateAuthenticateFaceUseCase> useCase)
      : authenticateFaceImageUseCase_(std::move(useCase)) {}

  // Sends a failure of the capture (a ScanError) on `error`.
  void report(const std::shared_ptr<const TalvexError>& failure) const { sendError(failure); }

 protected:
  void handle(const Input& input) override;

 private:
  const std::shared_ptr<UpdateAuthenticateFaceUseCase> authenticateFaceImageUseCase_;
};

class FaceUpdateAuthenticationViewController : public UpdateGateViewController, public FaceScannerProtocol {
 public:
  FaceUpdateAuthenticationViewController(std::optional<std::string> nibName,
                                         std::shared_ptr<const platform::foundation::Bundle> bundle);

  // Outlets, set by the nib; shown as the nib sets them.
  std::weak_ptr<platform::ui::UILabel> textLbl;
  std::weak_ptr<platform::ui::UIButton> startButton;

  const std::shared_ptr<FaceUpdateAuthenticationViewModel>& screenViewModel() const { return screenViewModel_; }
  const std::shared_ptr<platform::ui::UIViewController>& scanVc() const { return scanVc_; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void bind() override;
  // Capture failures go to the capture-error overlay, every other failure to the base popup.
  void bindError() override;

  // Checks the camera permission and starts the capture, or reports the refused camera.
  void startFaceCapture();

  void faceScanSucceeded(const std::string& imagePath, const std::string& videoPath,
                         std::optional<double> smileLivenessScore, std::optional<double> natureLivenessScore) override;
  void faceScanFailed(const std::string& error) override;

  // Closes the capture screen.
  void buttonClicked();

 private:
  void showScanError(const std::shared_ptr<const TalvexError>& error);

  const platform::reactive::PassthroughSubject<FaceUpdateAuthenticationViewModel::Input> input_;
  const std::shared_ptr<FaceUpdateAuthenticationViewModel> screenViewModel_;
  std::shared_ptr<platform::ui::UIViewController> scanVc_ = std::make_shared<platform::ui::UIViewController>();
  CapturePresentation capture_;
  bool captureStarted_ = false;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_FACE_UPDATE_AUTHENTICATION_VIEW_CONTROLLER_H_
