/*
 * Runs the passport pre-scan screen. viewDidLoad builds a label and a start button, and the button
 * calls startScan to open a passport capture. documentScanSucceeded sends the stored image path
 * into the view model as a SendImage input. bind routes the view model's single output to
 * navigateToPassportData and its error subject to showScanError, and both wait through
 * afterCaptureClose on the shared capture_ state before they act. An accepted upload pushes the
 * storyboard's review scene with the reply, a ScanError shows the rescan overlay, and any other
 * error shows the base popup.
 */
#include "TalvexFramework/steps/documents_face/passport/passport_pre_scan_view_controller.h"

#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/steps/documents_face/capture/document_screen_support.h"
#include "TalvexFramework/steps/documents_face/passport/passport_data_view_conntroller.h"
#include "TalvexFramework/steps/documents_face/passport/passport_use_cases.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/controls/internal/regular_font.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;

// Builds a view model with new error and loading subjects and the two registry entries.
PassportPreScanViewController::PassportPreScanViewController()
    : screenViewModel_(std::make_shared<PassportPreScanViewModel>(
          TalvexErrorSubject(), LoadingSubject(),
          DIContainer::shared().resolve<UploadPassportImageUseCase>("UploadPassportImageUseCase"),
          DIContainer::shared().resolve<CustomerSharedData>("CustomerSharedData"))) {}

PassportPreScanViewController::PassportPreScanViewController(std::shared_ptr<PassportPreScanViewModel> screenViewModel)
    : screenViewModel_(std::move(screenViewModel)) {}

void PassportPreScanViewController::viewDidLoad() {
  // Set before the base viewDidLoad runs, so the base already holds this screen's view model.
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  const auto& root = view();
  // Fixed frames: a 24-point inset on each side of a 342-point width spans 24 + 342 + 24 = 390
  // points.
  textLbl = std::make_shared<ui::UILabel>(ui::CGRect{24, 380, 342, 120});
  textLbl->accessibilityIdentifier = "textLbl";
  // Zero lets the localized content wrap over as many lines as it needs.
  textLbl->numberOfLines = 0;
  textLbl->font = internal::regularFontOrSystem(17, 17);
  textLbl->text = localized("passportPreScanContent");
  startButton = std::make_shared<CustomButton>(ui::CGRect{24, 740, 342, 50});
  startButton->accessibilityIdentifier = "startButton";
  startButton->setTitle(localized("start"), ui::UIControlState::normal);
  startButton->addTarget(sharedAs<PassportPreScanViewController>(), &PassportPreScanViewController::startButtonAction,
                         ui::touchUpInside);
  root->addSubview(textLbl);
  root->addSubview(startButton);
}

void PassportPreScanViewController::bind() {
  bindError();
  bindLoading();
  // The view model's transform turns the input subject into outputs, and WhenScreenGone::drop
  // applies when the screen is gone.
  bindOutputs(
      *this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
      [](const std::shared_ptr<PassportPreScanViewController>& self, const PassportPreScanOutput::Value& output) {
        // The output variant has one alternative, so std::get cannot miss.
        self->navigateToPassportData(std::get<PassportPreScanOutput::ImageUploadedSuccessfully>(output).customerData);
      },
      WhenScreenGone::drop);
}

void PassportPreScanViewController::bindError() {
  // A view model built without an error subject leaves errors unbound.
  if (auto errors = screenViewModel_->error()) {
    bindOutputs(
        *this, errors->eraseToAnyPublisher(), [](const auto& self, const auto& error) { self->showScanError(error); },
        WhenScreenGone::drop);
  }
}

void PassportPreScanViewController::startScan() { startDocumentCapture(*screenViewModel_, DocumentType::Passport); }

void PassportPreScanViewController::documentScanSucceeded(const std::string& imagePath) {
  // Marked before the image is sent, so capture_ already records the report when the reply or
  // error reaches afterCaptureClose.
  capture_.markReported();
  input_.send(PassportPreScanInput::SendImage{imagePath});
}

void PassportPreScanViewController::navigateToPassportData(const UploadPassportImageResponseModel& reply) {
  // The capture screen closes itself after its report; the push waits for that.
  afterCaptureClose(*this, capture_, [reply](PassportPreScanViewController& self) {
    auto review = std::dynamic_pointer_cast<PassportDataViewConntroller>(
        personalConfirmationStoryboard()->instantiateViewController("PassportDataViewConntroller"));
    // The storyboard scene must be the review class; anything else stops the program.
    if (!review) fatalError("The scene \"PassportDataViewConntroller\" is not a PassportDataViewConntroller");
    // The reply is set before the push, so the review holds it when it appears.
    review->customerData = reply;
    // Without a navigation controller the review is built but not shown.
    if (auto navigation = self.navigationController()) navigation->pushViewController(review, true);
  });
}

void PassportPreScanViewController::showScanError(const std::shared_ptr<const TalvexError>& error) {
  platform::dispatch::assertOnMainQueue();
  // A popup waits for the capture screen to close, like the overlay.
  afterCaptureClose(*this, capture_, [error](PassportPreScanViewController& self) {
    // The pre-scan's refused upload is a ServerError, so it takes this popup path; only a
    // ScanError gets the overlay.
    if (!std::dynamic_pointer_cast<const ScanError>(error)) {
      self.showError(error);
      return;
    }
    // The loader and blur are cleared first so the overlay is not covered.
    removeLoaderAndBlur(self);
    // Rescan calls startScan again; leaving reports the shown error's message to the host with no
    // further data.
    showRescanOverlay(self, error, ScanErrorType::passport, &PassportPreScanViewController::startScan,
                      [](PassportPreScanViewController& leaving, const std::shared_ptr<const TalvexError>& shown) {
                        exitWithFailureReport(leaving.sharedAs<PassportPreScanViewController>(), shown->message(),
                                              std::nullopt);
                      });
  });
}

}  // namespace talvex
