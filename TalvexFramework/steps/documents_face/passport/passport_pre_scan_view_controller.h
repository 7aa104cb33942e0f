// The passport pre-scan screen: the first screen of the passport document setting. It explains the
// capture of the passport's data page, starts it through the shared document scanner, uploads the
// stored image and pushes the review with the gateway's reply. Scene
// "PassportPreScanViewController" of the storyboard "PersonalConfirmation".
//
// A failed capture shows the scan-error overlay (rescan; exit reports the failure to the host); a
// refused upload or a failed request shows the base screen's error popup.
// Thread contract: main queue, apart from the capture callbacks (capture queue), which hand their
// values straight to the view model.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_PRE_SCAN_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_PRE_SCAN_VIEW_CONTROLLER_H_

#include <memory>
#include <string>

#include "TalvexFramework/steps/documents_face/capture/document_scanning_view_controller.h"
#include "TalvexFramework/steps/documents_face/passport/passport_view_models.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/label.h"

namespace talvex {

class PassportPreScanViewController : public DocumentScanningViewController {
 public:
  // Resolves "UploadPassportImageUseCase" and "CustomerSharedData" (missing: fatal trap).
  PassportPreScanViewController();

  std::shared_ptr<platform::ui::UILabel> textLbl;
  std::shared_ptr<CustomButton> startButton;

  const std::shared_ptr<PassportPreScanViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override;
  void bind() override;
  void bindError() override;
  void startButtonAction() { startScan(); }
  // Makes this screen the scanner's delegate and presents a passport capture; nothing while a
  // capture screen is open or an upload runs.
  void startScan();

  void documentScanSucceeded(const std::string& imagePath) override;

 protected:
  // A screen over another view model (the update flow's).
  explicit PassportPreScanViewController(std::shared_ptr<PassportPreScanViewModel> screenViewModel);
  // Shows a failed capture or upload.
  virtual void showScanError(const std::shared_ptr<const TalvexError>& error);
  // Pushes the passport review with the upload's reply.
  virtual void navigateToPassportData(const UploadPassportImageResponseModel& reply);

 private:
  const std::shared_ptr<PassportPreScanViewModel> screenViewModel_;
  const platform::reactive::PassthroughSubject<PassportPreScanInput::Value> input_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_PRE_SCAN_VIEW_CONTROLLER_H_
