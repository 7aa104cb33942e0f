// The national-ID front review: shows what the gateway read from the front side, lets the applicant
// correct the English name ("fullNameEn"'s text field), rescan ("rescanButton") or approve
// ("approveButton"), which opens the card flip screen and then the back review. Scene
// "FrontNationalIdDataViewController" of the storyboard "PersonalConfirmation".
// Thread contract: main queue only, except the capture reports (capture queue).
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_FRONT_NATIONAL_ID_DATA_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_FRONT_NATIONAL_ID_DATA_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>

#include "TalvexFramework/steps/documents_face/capture/document_scanning_view_controller.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_review_view_models.h"
#include "TalvexFramework/uikit/cells/data_item_view.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/image_view.h"

namespace talvex {

class FrontNationalIdDataViewController : public DocumentScanningViewController {
 public:
  // Resolves "UploadNationalIdFrontImageUseCase" and "ApproveFrontNationalIdUseCase".
  FrontNationalIdDataViewController();

  void viewDidLoad() override;
  void bind() override;
  void bindError() override;

  void approveButtonAction();
  void rescanButtonAction() { startRescan(); }
  void startRescan();

  void documentScanSucceeded(const std::string& imagePath) override;

  const std::shared_ptr<FrontNationalIdDataViewModel>& screenViewModel() const { return screenViewModel_; }

  // The front upload's reply; set by the pre-scan screen before the screen loads.
  std::optional<UploadNationalIdImageResponseModel> customerData;

  std::shared_ptr<DataItemView> nameDataItem, fullNameEn, address, state, birthDate, nationalId, documentNumber;
  std::shared_ptr<platform::ui::UIImageView> editIconImageView;
  std::shared_ptr<platform::ui::UIView> enNameStack;
  std::shared_ptr<CustomButton> approveButton, rescanButton;

 protected:
  // A screen over another view model (the update flow's).
  explicit FrontNationalIdDataViewController(std::shared_ptr<FrontNationalIdDataViewModel> screenViewModel);
  // The flip prompt's continue: pushes the back review with the latest reading.
  virtual void openBackNationalId();
  // The scan-error overlay's exit: reports the failure and closes the framework.
  virtual void leaveAfterScanError(const std::shared_ptr<const TalvexError>& error);

 private:
  void fillData();
  void handleOutput(const ReviewOutput::Value& output);
  void handleError(const std::shared_ptr<const TalvexError>& error);

  std::shared_ptr<FrontNationalIdDataViewModel> screenViewModel_;
  platform::reactive::PassthroughSubject<FrontNationalIdDataInput::Value> input_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_FRONT_NATIONAL_ID_DATA_VIEW_CONTROLLER_H_
