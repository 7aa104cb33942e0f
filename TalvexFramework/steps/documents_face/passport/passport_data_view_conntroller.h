// The passport review: what the gateway read from the passport, with the Arabic full name
// editable, a rescan and the approval, after which the onboarding step engine opens the next step.
// Scene "PassportDataViewConntroller" of the storyboard "PersonalConfirmation"; the pre-scan sets
// `customerData` (its upload's reply) before it pushes the screen.
//
// A record without the Arabic name hides and clears that row (the approval then sends the empty
// text); a rescan whose record has one shows the row again.
// Thread contract: main queue, apart from the capture callbacks (capture queue).
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_DATA_VIEW_CONNTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_DATA_VIEW_CONNTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/steps/documents_face/capture/document_scanning_view_controller.h"
#include "TalvexFramework/steps/documents_face/passport/passport_view_models.h"
#include "TalvexFramework/uikit/cells/data_item_view.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/text_view.h"

namespace talvex {

class PassportDataViewConntroller : public DocumentScanningViewController {
 public:
  // Resolves "UploadPassportImageUseCase", "ApprovePassportUseCase" and "CustomerSharedData"
  // (missing: fatal trap) and takes the shared step engine.
  PassportDataViewConntroller();

  std::shared_ptr<DataItemView> fullNameEn, fullNameAr, birthDate, documentNumber, expirationDate, gender;
  std::shared_ptr<platform::ui::UIView> enNameStack;
  std::shared_ptr<CustomButton> approveButton, rescanButton;
  std::shared_ptr<DataItemView> issuingAuthority, documentCode;
  std::shared_ptr<platform::ui::UITextView> visualZoneTextView;
  std::shared_ptr<platform::ui::UILabel> visualZoneLbl;
  std::shared_ptr<DataItemView> visualZone, nationality;
  std::shared_ptr<platform::ui::UIImageView> mrzIconImageView;
  std::shared_ptr<platform::ui::UIView> mrzSeperatorView;

  // The first upload's reply; set before the view loads.
  std::optional<UploadPassportImageResponseModel> customerData;

  const std::shared_ptr<PassportDataViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override;
  void bind() override;
  void bindError() override;
  void fillData();
  void approveButtonAction();
  void rescanButtonAction() { startRescan(); }
  void startRescan();

  void documentScanSucceeded(const std::string& imagePath) override;

 protected:
  // A screen over another view model (the update flow's).
  explicit PassportDataViewConntroller(std::shared_ptr<PassportDataViewModel> screenViewModel);
  // After the approval: the next step of the engine.
  virtual void approved();
  // The scan-error overlay's exit: reports the failure and closes the framework.
  virtual void leaveAfterScanError(const std::shared_ptr<const TalvexError>& error);
  // The title of the scan-error overlay's exit button; none gives the overlay's own ("exit").
  virtual std::optional<std::string> scanErrorExitTitle() const { return std::nullopt; }

 private:
  void setupUI();
  void handleOutput(const PassportDataOutput::Value& output);
  void handleError(const std::shared_ptr<const TalvexError>& error);

  const std::shared_ptr<PassportDataViewModel> screenViewModel_;
  const platform::reactive::PassthroughSubject<PassportDataInput::Value> input_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_DATA_VIEW_CONNTROLLER_H_
