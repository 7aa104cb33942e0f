// The national-ID back review: starts the back capture as soon as it loads, uploads it, shows what
// the gateway read and lets the applicant rescan ("rescanButton") or approve ("approveButton"; of
// use only once a back upload has succeeded). After approval it opens the passport pre-scan when
// the configuration asks for both documents, else hands over to the step engine. Scene
// "BackNationalIdViewController" of the storyboard "PersonalConfirmation".
// Thread contract: main queue only, except the capture reports (capture queue).
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_BACK_NATIONAL_ID_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_BACK_NATIONAL_ID_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>

#include "TalvexFramework/steps/documents_face/capture/document_scanning_view_controller.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_review_view_models.h"
#include "TalvexFramework/uikit/cells/data_item_view.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "platform/reactive/passthrough_subject.h"

namespace talvex {

class BackNationalIdViewController : public DocumentScanningViewController {
 public:
  // Resolves "UploadNationalIdBackImageUseCase" and "ApproveBackNationalIdUseCase".
  BackNationalIdViewController();

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void bind() override;
  void bindError() override;

  void approveButtonAction();
  void rescanButtonAction() { startBackScan(); }
  void startBackScan();

  void documentScanSucceeded(const std::string& imagePath) override;

  const std::shared_ptr<BackNationalIdViewModel>& screenViewModel() const { return screenViewModel_; }

  // The latest front upload's reply; set by the front review before the screen loads.
  std::optional<UploadNationalIdImageResponseModel> customerData;

  std::shared_ptr<DataItemView> professionView, genderView, religionStatusView, maritalStatusView, expirationDateView;
  std::shared_ptr<CustomButton> approveButton, rescanButton;

 protected:
  // A screen over another view model (the update flow's).
  explicit BackNationalIdViewController(std::shared_ptr<BackNationalIdViewModel> screenViewModel);
  // After the approval: the passport or the next step of the engine.
  virtual void goToNextStep();
  // The scan-error overlay's exit: reports the failure and closes the framework.
  virtual void leaveAfterScanError(const std::shared_ptr<const TalvexError>& error);

 private:
  void fillData();
  void handleOutput(const ReviewOutput::Value& output);
  void handleError(const std::shared_ptr<const TalvexError>& error);

  std::shared_ptr<BackNationalIdViewModel> screenViewModel_;
  platform::reactive::PassthroughSubject<BackNationalIdInput::Value> input_;
  bool firstScanStarted_ = false;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_BACK_NATIONAL_ID_VIEW_CONTROLLER_H_
