/*
 * Runs the national-ID front review. It shows the fields the gateway read from the front, with an
 * editable English name, and lets the applicant rescan or approve. After approval, a card-flip
 * screen appears, and its continue button pushes the back review with the current customer data.
 * Rescans and approvals reach the view model through input_; its outputs return to handleOutput
 * and its errors to handleError.
 */
#include "TalvexFramework/steps/documents_face/national_id/front_national_id_data_view_controller.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/helpers/text_helpers.h"
#include "TalvexFramework/core/helpers/view_controller_extensions.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/step_screen_registry.h"
#include "TalvexFramework/steps/documents_face/capture/document_screen_support.h"
#include "TalvexFramework/steps/documents_face/national_id/back_national_id_view_controller.h"
#include "TalvexFramework/steps/documents_face/national_id/flip_image_view_controller.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_review_layout.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/controls/text_field/custom_text_field.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;

// Builds its own view model from fresh error and loading subjects and the two registered front use
// cases.
FrontNationalIdDataViewController::FrontNationalIdDataViewController()
    : screenViewModel_(std::make_shared<FrontNationalIdDataViewModel>(
          TalvexErrorSubject(), LoadingSubject(),
          DIContainer::shared().resolve<ApproveFrontNationalIdUseCase>("ApproveFrontNationalIdUseCase"),
          DIContainer::shared().resolve<UploadNationalIdFrontImageUseCase>("UploadNationalIdFrontImageUseCase"))) {}

// Lets subclasses run the same screen over a view model built elsewhere.
FrontNationalIdDataViewController::FrontNationalIdDataViewController(
    std::shared_ptr<FrontNationalIdDataViewModel> screenViewModel)
    : screenViewModel_(std::move(screenViewModel)) {}

void FrontNationalIdDataViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  // The customer data reaches the view model before the base viewDidLoad runs and before fillData
  // reads it back.
  screenViewModel_->customerData.set(customerData);
  BaseViewController::viewDidLoad();
  addEndEditingTap(*this);
  const auto& root = view();
  // The English name and its pencil icon share one container, so fillData hides or shows both
  // together.
  enNameStack = std::make_shared<ui::UIView>(ui::CGRect{0, 100, 390, 64});
  enNameStack->accessibilityIdentifier = "enNameStack";
  root->addSubview(enNameStack);
  fullNameEn = DataItemView::make({24, 0, 310, 64});
  fullNameEn->accessibilityIdentifier = "fullNameEn";
  editIconImageView = std::make_shared<ui::UIImageView>(ui::CGRect{340, 20, 24, 24});
  editIconImageView->accessibilityIdentifier = "editIconImageView";
  // The icon is drawn as a template so that the primary colour tints it; without the image, the
  // view stays empty.
  if (auto pencil = platform::graphics::UIImage::named("editIcon", frameworkBundle().get())) {
    editIconImageView->image = pencil->withRenderingMode(ui::UIImageRenderingMode::alwaysTemplate);
  }
  editIconImageView->setTintColor(primaryColor());
  enNameStack->addSubview(fullNameEn);
  enNameStack->addSubview(editIconImageView);
  // The other rows stack 70 points apart, from y=170 to y=520, below the English-name container at
  // y=100.
  nameDataItem = addReviewRow(*root, "nameDataItem", 170);
  address = addReviewRow(*root, "address", 240);
  state = addReviewRow(*root, "state", 310);
  birthDate = addReviewRow(*root, "birthDate", 380);
  nationalId = addReviewRow(*root, "nationalId", 450);
  documentNumber = addReviewRow(*root, "documentNumber", 520);
  addReviewButtons(*this);
  fillData();
}

void FrontNationalIdDataViewController::fillData() {
  auto reply = screenViewModel_->customerData.get();
  CustomerDataModel record = reply && reply->customerData ? *reply->customerData : CustomerDataModel{};
  // A record without an English name hides the row and clears it, so an approval never sends the
  // name of an earlier document; a later record with a name shows the row again.
  enNameStack->setHidden(!record.fullNameEn);
  fullNameEn->configure(DataItemType::nameEn, record.fullNameEn.value_or(""), true);
  // Only this row is configured with true, and its field, when present, gets an ASCII-capable
  // keyboard.
  if (fullNameEn->textField) fullNameEn->textField->keyboardType = ui::UIKeyboardType::asciiCapable;
  nameDataItem->configure(DataItemType::nameAr, record.fullName.value_or(""), false);
  address->configure(DataItemType::address, record.address.value_or(""), false);
  state->configure(DataItemType::state, record.state.value_or(""), false);
  birthDate->configure(DataItemType::birthDate,
                       record.birthdate ? convertedToDisplayDate(*record.birthdate).value_or("") : "", false);
  nationalId->configure(DataItemType::nationalIdNumber, record.idNumber.value_or(""), false);
  documentNumber->configure(DataItemType::documentNumber, record.documentNumber.value_or(""), false);
}

void FrontNationalIdDataViewController::bind() {
  bindError();
  bindLoading();
  bindOutputs(
      *this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
      [](const auto& self, const ReviewOutput::Value& output) { self->handleOutput(output); }, WhenScreenGone::drop);
}

void FrontNationalIdDataViewController::bindError() {
  if (auto errors = screenViewModel_->error()) {
    bindOutputs(
        *this, errors->eraseToAnyPublisher(), [](const auto& self, const auto& error) { self->handleError(error); },
        WhenScreenGone::drop);
  }
}

void FrontNationalIdDataViewController::approveButtonAction() {
  std::string name;
  // A hidden name row sends an empty name; otherwise the field's current text, as the applicant
  // edited it, is sent.
  if (!enNameStack->isHidden() && fullNameEn->textField) name = fullNameEn->textField->text;
  input_.send(FrontNationalIdDataInput::ApproveNationalId{name});
}

void FrontNationalIdDataViewController::startRescan() {
  // Same capture as the back review, but for the Front side and behind the blur.
  startDocumentCapture(*screenViewModel_, DocumentType::Front, CaptureCover::blur);
}

void FrontNationalIdDataViewController::documentScanSucceeded(const std::string& imagePath) {
  capture_.markReported();
  // The path goes to the view model as a Rescan input; its reply returns as DocumentRescanned or
  // as an error.
  input_.send(FrontNationalIdDataInput::Rescan{imagePath});
}

void FrontNationalIdDataViewController::handleOutput(const ReviewOutput::Value& output) {
  // A rescanned document refills the rows once the capture has closed; any other output is taken
  // as the approval.
  if (std::holds_alternative<ReviewOutput::DocumentRescanned>(output)) {
    afterCaptureClose(*this, capture_, [](FrontNationalIdDataViewController& self) {
      self.blurView()->removeFromSuperview();
      self.fillData();
    });
    return;
  }
  // The review is blurred under the flip screen.
  view()->addSubview(blurView());
  auto flip = std::make_shared<FlipImageViewController>();
  std::weak_ptr<FrontNationalIdDataViewController> weak = sharedAs<FrontNationalIdDataViewController>();
  // The callback holds the screen weakly, so if the screen is already gone, nothing opens.
  flip->continueTapped = [weak] {
    if (auto self = weak.lock()) self->openBackNationalId();
  };
  present(flip, true);
}

void FrontNationalIdDataViewController::openBackNationalId() {
  auto navigation = navigationController();
  if (!navigation) return;
  // If openStepScreen does not give a BackNationalIdViewController, the screen shows
  // "somethingWentWrong" instead of pushing.
  auto next = std::dynamic_pointer_cast<BackNationalIdViewController>(openStepScreen("BackNationalIdViewController"));
  if (!next) {
    showError(std::make_shared<UnExpectedError>("somethingWentWrong"));
    return;
  }
  // The back review gets the reply as the view model holds it now, not the screen's own
  // customerData field.
  next->customerData = screenViewModel_->customerData.get();
  navigation->pushViewController(next, true);
}

void FrontNationalIdDataViewController::handleError(const std::shared_ptr<const TalvexError>& error) {
  afterCaptureClose(*this, capture_, [error](FrontNationalIdDataViewController& self) {
    // The blur goes first, so neither the overlay nor the message sits under it.
    self.blurView()->removeFromSuperview();
    // Unlike the back review, only a ScanError opens the rescan overlay here; a ConnectionError
    // shows a plain message.
    if (!std::dynamic_pointer_cast<const ScanError>(error)) {
      self.showError(error);
      return;
    }
    showRescanOverlay(self, error, ScanErrorType::nationalId, &FrontNationalIdDataViewController::startRescan,
                      &FrontNationalIdDataViewController::leaveAfterScanError);
  });
}

void FrontNationalIdDataViewController::leaveAfterScanError(const std::shared_ptr<const TalvexError>& error) {
  // Reports the failure with the error's message and no further detail.
  exitWithFailureReport(sharedAs<FrontNationalIdDataViewController>(), error->message(), std::nullopt);
}

}  // namespace talvex
