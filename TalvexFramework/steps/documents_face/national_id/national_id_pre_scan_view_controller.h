// The national-ID pre-scan screen: explains the capture of the card, starts the front capture,
// uploads it and pushes the front review once the gateway has read the card. Scene
// "NationalIdPreScanViewController" of the storyboard "PersonalConfirmation".
//
// Controls (accessibility ids): "startButton" (starts the capture), "textLbl" (instructions). A failed
// capture or a refused upload shows the scan-error overlay (rescan, exit); exit reports the failure
// to the host, with the applicant id of a "10103" reply, and closes the framework.
// Thread contract: main queue only, except the capture reports (DocumentScannerProtocol), which
// arrive on the capture queue and only hand their values on.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_PRE_SCAN_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_PRE_SCAN_VIEW_CONTROLLER_H_

#include <memory>

#include "TalvexFramework/steps/documents_face/capture/document_scanning_view_controller.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_pre_scan_view_model.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"

namespace talvex {

class NationalIdPreScanViewController : public DocumentScanningViewController {
 public:
  // Resolves "UploadNationalIdFrontImageUseCase" and "CustomerSharedData" (fatal trap when missing).
  NationalIdPreScanViewController();

  void viewDidLoad() override;
  void bind() override;
  void bindError() override;

  void startButtonAction() { startScan(); }
  void startScan();

  void documentScanSucceeded(const std::string& imagePath) override;

  const std::shared_ptr<NationalIdPreScanViewModel>& screenViewModel() const { return screenViewModel_; }

  std::shared_ptr<platform::ui::UILabel> textLbl;
  std::shared_ptr<platform::ui::UIImageView> imageView;
  std::shared_ptr<CustomButton> startButton;

 protected:
  // A screen over another view model (the update flow's).
  explicit NationalIdPreScanViewController(std::shared_ptr<NationalIdPreScanViewModel> screenViewModel);
  // Pushes the front review with the upload's reply.
  virtual void navigateToFrontData(const UploadNationalIdImageResponseModel& reply);
  // Shows a failed capture or upload.
  virtual void showScanError(const std::shared_ptr<const TalvexError>& error);

 private:
  // The popup of a refused session, whose "Exit" reports the failure with the applicant id.
  void showSessionPopup(const std::shared_ptr<const TalvexError>& error);
  void exitWithFailure(const TalvexError& error, bool fromOverlay);

  std::shared_ptr<NationalIdPreScanViewModel> screenViewModel_;
  platform::reactive::PassthroughSubject<NationalIdPreScanInput::Value> input_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_PRE_SCAN_VIEW_CONTROLLER_H_
