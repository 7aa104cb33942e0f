/*
 * Passport review screen. It builds its rows, the machine-readable-zone block and its buttons in
 * code, fills them from the view model's stored reply, and sends rescans and approvals into the
 * view model as inputs. A DocumentRescanned output refills the screen; any other output calls
 * approved(), which asks the step engine for the next step. Errors wait for the capture screen to
 * close: a ScanError opens the rescan overlay, and any other error opens a popup.
 */
#include "TalvexFramework/steps/documents_face/passport/passport_data_view_conntroller.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/helpers/text_helpers.h"
#include "TalvexFramework/core/helpers/view_controller_extensions.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/steps/documents_face/capture/document_screen_support.h"
#include "TalvexFramework/steps/documents_face/passport/passport_use_cases.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/controls/internal/regular_font.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/graphics/image.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

// An absent date, or one that convertedToDisplayDate cannot convert, shows as empty text.
std::string displayDate(const std::optional<std::string>& date) {
  return date ? convertedToDisplayDate(*date).value_or("") : "";
}

}  // namespace

// Error and loading subjects are created fresh for each screen; the use cases and shared data come
// from the container.
PassportDataViewConntroller::PassportDataViewConntroller()
    : screenViewModel_(std::make_shared<PassportDataViewModel>(
          TalvexErrorSubject(), LoadingSubject(),
          DIContainer::shared().resolve<UploadPassportImageUseCase>("UploadPassportImageUseCase"),
          AppConfigurationsViewModel::shared(),
          DIContainer::shared().resolve<ApprovePassportUseCase>("ApprovePassportUseCase"),
          DIContainer::shared().resolve<CustomerSharedData>("CustomerSharedData"))) {}

PassportDataViewConntroller::PassportDataViewConntroller(std::shared_ptr<PassportDataViewModel> screenViewModel)
    : screenViewModel_(std::move(screenViewModel)) {}

void PassportDataViewConntroller::viewDidLoad() {
  // The view model and the pre-scan's reply are handed over before the base class's viewDidLoad
  // runs.
  viewModel = screenViewModel_;
  screenViewModel_->setCustomerData(customerData);
  BaseViewController::viewDidLoad();
  const auto& root = view();
  // A row placed in a container sits at the container's origin, while a row on the root sits at x
  // 24 and the given top; all rows are 342 by 56.
  auto row = [&](const char* id, double top, const std::shared_ptr<ui::UIView>& parent) {
    auto made = DataItemView::make({parent == root ? 24.0 : 0.0, parent == root ? top : 0.0, 342, 56});
    made->accessibilityIdentifier = id;
    parent->addSubview(made);
    return made;
  };
  // The Arabic name row lives inside this container, so hiding the container in fillData hides
  // that row.
  enNameStack = std::make_shared<ui::UIView>(ui::CGRect{24, 90, 342, 56});
  enNameStack->accessibilityIdentifier = "enNameStack";
  root->addSubview(enNameStack);
  fullNameAr = row("fullNameAr", 0, enNameStack);
  fullNameEn = row("fullNameEn", 150, root);
  gender = row("gender", 210, root);
  birthDate = row("birthDate", 270, root);
  documentNumber = row("documentNumber", 330, root);
  expirationDate = row("expirationDate", 390, root);
  issuingAuthority = row("issuingAuthority", 450, root);
  nationality = row("nationality", 510, root);
  documentCode = row("documentCode", 570, root);
  visualZone = row("visualZone", 630, root);
  // The icon, label, separator and text view overlap the visualZone row at top 630; that row is
  // hidden in fillData.
  mrzIconImageView = std::make_shared<ui::UIImageView>(ui::CGRect{24, 632, 20, 20});
  mrzIconImageView->accessibilityIdentifier = "mrzIconImageView";
  mrzIconImageView->image = platform::graphics::UIImage::named("mrzIcon", frameworkBundle().get());
  visualZoneLbl = std::make_shared<ui::UILabel>(ui::CGRect{50, 630, 300, 20});
  visualZoneLbl->accessibilityIdentifier = "visualZoneLbl";
  mrzSeperatorView = std::make_shared<ui::UIView>(ui::CGRect{24, 654, 342, 1});
  mrzSeperatorView->accessibilityIdentifier = "mrzSeperatorView";
  visualZoneTextView = std::make_shared<ui::UITextView>(ui::CGRect{24, 658, 342, 40});
  visualZoneTextView->accessibilityIdentifier = "visualZoneTextView";
  // The text view is read-only; an approval reads only the Arabic name field.
  visualZoneTextView->isEditable = false;
  addSubviews(*root, {mrzIconImageView, visualZoneLbl, mrzSeperatorView, visualZoneTextView});
  auto self = sharedAs<PassportDataViewConntroller>();
  // These buttons are 44 high at tops 710 and 762; their titles are set in setupUI.
  rescanButton = std::make_shared<CustomButton>(ui::CGRect{24, 710, 342, 44});
  rescanButton->accessibilityIdentifier = "rescanButton";
  rescanButton->addTarget(self, &PassportDataViewConntroller::rescanButtonAction, ui::touchUpInside);
  approveButton = std::make_shared<CustomButton>(ui::CGRect{24, 762, 342, 44});
  approveButton->accessibilityIdentifier = "approveButton";
  approveButton->addTarget(self, &PassportDataViewConntroller::approveButtonAction, ui::touchUpInside);
  root->addSubview(rescanButton);
  root->addSubview(approveButton);
  // setupUI runs last and ends in fillData, which uses every view created above.
  setupUI();
}

void PassportDataViewConntroller::setupUI() {
  auto tap = std::make_shared<ui::UITapGestureRecognizer>();
  tap->cancelsTouchesInView = false;
  // The action is built from the screen itself, so the tap ends editing in this screen's view.
  tap->addAction(dismissKeyboardAction(sharedAs<ui::UIViewController>()));
  view()->addGestureRecognizer(tap);
  rescanButton->setTitle(localized("rescan"), ui::UIControlState::normal);
  approveButton->setTitle(localized("continue"), ui::UIControlState::normal);
  navigationItem().setHidesBackButton(true);
  fillData();
}

void PassportDataViewConntroller::fillData() {
  // Touches views, so it must run on the main queue; handleOutput calls it again after each
  // rescan.
  platform::dispatch::assertOnMainQueue();
  auto reply = screenViewModel_->customerData();
  // An absent reply or an absent passport record gives a default record, so every row shows empty
  // text.
  const CustomerDataModel record = reply && reply->passportData ? *reply->passportData : CustomerDataModel{};
  // A record without the Arabic name hides and clears its row, so an approval never sends the name
  // of an earlier passport; a later record with a name shows the row again.
  enNameStack->setHidden(!record.fullNameAr);
  // The Arabic name is the only row configured with true, matching the editable name that
  // approveButtonAction reads.
  fullNameAr->configure(DataItemType::nameAr, record.fullNameAr.value_or(""), true);
  fullNameEn->configure(DataItemType::nameEn, record.fullNameEn.value_or(""), false);
  std::string genderText;
  // An absent gender shows empty text; any value other than male shows the "female" text.
  if (record.gender) genderText = localized(*record.gender == MaritalStatusType::male ? "male" : "female");
  gender->configure(DataItemType::gender, genderText, false);
  birthDate->configure(DataItemType::birthDate, displayDate(record.birthdate), false);
  documentNumber->configure(DataItemType::passportDocumentNumber, record.documentNumber.value_or(""), false);
  expirationDate->configure(DataItemType::dateOfExpiry, displayDate(record.expirationDate), false);
  // Authority, nationality and document code are shown as localized texts of their values.
  issuingAuthority->configure(DataItemType::issuingAuthority, localized(record.issuingAuthority.value_or("")), false);
  nationality->configure(DataItemType::nationality, localized(record.nationality.value_or("")), false);
  documentCode->configure(DataItemType::documentCode, localized(record.documentCode.value_or("")), false);
  visualZone->configure(DataItemType::visualZone, record.visualZone.value_or(""), false);
  // The machine-readable zone shows in full in its text view; its data row stays hidden.
  if (mrzIconImageView->image) {
    mrzIconImageView->image =
        mrzIconImageView->image->withRenderingMode(platform::graphics::UIImageRenderingMode::alwaysTemplate);
  }
  mrzIconImageView->setTintColor(primaryColor());
  mrzSeperatorView->backgroundColor = primaryColor().withAlphaComponent(0.6);
  visualZoneTextView->text = record.visualZone.value_or("");
  // Falls back to the system font of size 11 when the second font cannot be loaded.
  visualZoneTextView->font = ui::UIFont::named(secondFont(), 11).value_or(ui::UIFont::systemFont(11));
  visualZoneLbl->font = internal::regularFontOrSystem(10, 10);
  visualZoneLbl->textColor = primaryColor().withAlphaComponent(0.6);
  visualZoneLbl->text = localized("visualZone");
  visualZoneTextView->textColor = primaryColor().withAlphaComponent(0.6);
  visualZone->setHidden(true);
}

void PassportDataViewConntroller::bind() {
  bindError();
  bindLoading();
  // The view model's outputs are derived from this screen's input subject; each output is
  // forwarded to handleOutput.
  bindOutputs(*this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
              [](const auto& self, const PassportDataOutput::Value& output) { self->handleOutput(output); });
}

void PassportDataViewConntroller::bindError() {
  // Without an error subject in the view model, no error binding is made.
  if (auto errors = screenViewModel_->error()) {
    bindOutputs(
        *this, errors->eraseToAnyPublisher(), [](const auto& self, const auto& error) { self->handleError(error); },
        WhenScreenGone::drop);
  }
}

void PassportDataViewConntroller::approveButtonAction() {
  std::string name;
  // A hidden Arabic row, or a row without a text field, sends the empty text.
  if (!enNameStack->isHidden() && fullNameAr->textField) name = fullNameAr->textField->text;
  input_.send(PassportDataInput::ApprovePassport{name});
}

void PassportDataViewConntroller::startRescan() {
  startDocumentCapture(*screenViewModel_, DocumentType::Passport, CaptureCover::blur);
}

void PassportDataViewConntroller::documentScanSucceeded(const std::string& imagePath) {
  capture_.markReported();
  input_.send(PassportDataInput::Rescan{imagePath});
}

void PassportDataViewConntroller::handleOutput(const PassportDataOutput::Value& output) {
  // A rescan removes the blur over the screen and refills every row from the new stored reply.
  if (std::holds_alternative<PassportDataOutput::DocumentRescanned>(output)) {
    blurView()->removeFromSuperview();
    fillData();
    return;
  }
  approved();
}

void PassportDataViewConntroller::approved() {
  // Without a step engine the approval leaves the screen where it is.
  if (const auto& engine = screenViewModel_->configurationViewModel()) {
    engine->navigateToNextStep(sharedAs<ui::UIViewController>());
  }
}

void PassportDataViewConntroller::leaveAfterScanError(const std::shared_ptr<const TalvexError>& error) {
  // Passes the error's message and no further detail to the failure report.
  exitWithFailureReport(sharedAs<PassportDataViewConntroller>(), error->message(), std::nullopt);
}

void PassportDataViewConntroller::handleError(const std::shared_ptr<const TalvexError>& error) {
  platform::dispatch::assertOnMainQueue();
  // A popup waits for the capture screen to close, like the overlay.
  afterCaptureClose(*this, capture_, [error](PassportDataViewConntroller& self) {
    // A non-scan error removes the blur and shows the popup.
    if (!std::dynamic_pointer_cast<const ScanError>(error)) {
      self.blurView()->removeFromSuperview();
      self.showError(error);
      return;
    }
    // A scan error removes the loader and blur, then offers startRescan as the retry and
    // leaveAfterScanError as the exit. The exit button's title comes from scanErrorExitTitle.
    removeLoaderAndBlur(self);
    showRescanOverlay(self, error, ScanErrorType::passport, &PassportDataViewConntroller::startRescan,
                      &PassportDataViewConntroller::leaveAfterScanError, self.scanErrorExitTitle());
  });
}

}  // namespace talvex
