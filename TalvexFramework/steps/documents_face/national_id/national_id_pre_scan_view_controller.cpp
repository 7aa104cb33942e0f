/*
 * Builds the pre-scan screen's views in code, sends each successful front capture to the view
 * model as an upload, and routes the view model's outputs and errors back to the screen. A
 * successful upload pushes the front review with the gateway's reply. Errors are sorted three
 * ways: scan errors get the rescan overlay, auth errors get the session popup, and anything else
 * goes to the generic error display. Both the push and every error display go through
 * afterCaptureClose with capture_, so they wait for the capture screen to close. Every exit path
 * reports the failure together with the applicant id that the view model holds.
 */
#include "TalvexFramework/steps/documents_face/national_id/national_id_pre_scan_view_controller.h"

#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/step_screen_registry.h"
#include "TalvexFramework/steps/documents_face/capture/document_screen_support.h"
#include "TalvexFramework/steps/documents_face/national_id/front_national_id_data_view_controller.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "TalvexFramework/uikit/controls/internal/regular_font.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;

NationalIdPreScanViewController::NationalIdPreScanViewController()
    : screenViewModel_(std::make_shared<NationalIdPreScanViewModel>(
          TalvexErrorSubject(), LoadingSubject(),
          DIContainer::shared().resolve<UploadNationalIdFrontImageUseCase>("UploadNationalIdFrontImageUseCase"),
          DIContainer::shared().resolve<CustomerSharedData>("CustomerSharedData"))) {}

NationalIdPreScanViewController::NationalIdPreScanViewController(
    std::shared_ptr<NationalIdPreScanViewModel> screenViewModel)
    : screenViewModel_(std::move(screenViewModel)) {}

void NationalIdPreScanViewController::viewDidLoad() {
  // Set before the base's viewDidLoad runs, so whatever runs there reads this screen's view model
  // rather than an unset one.
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  const auto& root = view();
  imageView = std::make_shared<ui::UIImageView>(ui::CGRect{45, 140, 300, 200});
  imageView->accessibilityIdentifier = "imageView";
  textLbl = std::make_shared<ui::UILabel>(ui::CGRect{24, 380, 342, 120});
  textLbl->accessibilityIdentifier = "textLbl";
  textLbl->numberOfLines = 0;
  textLbl->font = internal::regularFontOrSystem(17, 17);
  textLbl->text = localized("documentPreScanContent");
  startButton = std::make_shared<CustomButton>(ui::CGRect{24, 740, 342, 50});
  startButton->accessibilityIdentifier = "startButton";
  startButton->setTitle(localized("start"), ui::UIControlState::normal);
  // The button calls back into this screen through its shared pointer, so a tap only starts a new
  // capture.
  startButton->addTarget(sharedAs<NationalIdPreScanViewController>(),
                         &NationalIdPreScanViewController::startButtonAction, ui::touchUpInside);
  root->addSubview(imageView);
  root->addSubview(textLbl);
  root->addSubview(startButton);
  navigationItem().setHidesBackButton(true);
}

void NationalIdPreScanViewController::bind() {
  bindError();
  bindLoading();
  bindOutputs(
      *this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
      [](const std::shared_ptr<NationalIdPreScanViewController>& self, const NationalIdPreScanOutput::Value& output) {
        // The output variant has a single alternative, so std::get cannot throw here.
        self->navigateToFrontData(std::get<NationalIdPreScanOutput::ImageUploadedSuccessfully>(output).customerData);
      },
      WhenScreenGone::drop);
}

void NationalIdPreScanViewController::bindError() {
  // A view model built without an error subject has no error stream; nothing is bound then, and
  // errors never reach showScanError. The default constructor always passes one.
  if (auto errors = screenViewModel_->error()) {
    bindOutputs(
        *this, errors->eraseToAnyPublisher(), [](const auto& self, const auto& error) { self->showScanError(error); },
        WhenScreenGone::drop);
  }
}

void NationalIdPreScanViewController::startScan() { startDocumentCapture(*screenViewModel_, DocumentType::Front); }

void NationalIdPreScanViewController::documentScanSucceeded(const std::string& imagePath) {
  // The report is recorded on capture_ before the upload is sent, so the handlers of the reply,
  // which go through afterCaptureClose, see a capture that has already reported.
  capture_.markReported();
  // With no customer id, the upload body carries only "image"; uploadBody leaves "customerId" out.
  input_.send(NationalIdPreScanInput::SendImage{imagePath, std::nullopt});
}

void NationalIdPreScanViewController::navigateToFrontData(const UploadNationalIdImageResponseModel& reply) {
  // The capture screen closes itself after its report; the push waits for that.
  afterCaptureClose(*this, capture_, [reply](NationalIdPreScanViewController& self) {
    auto navigation = self.navigationController();
    // Without a navigation controller, the reply is dropped silently and no screen is pushed.
    if (!navigation) return;
    // The scene name must resolve to a FrontNationalIdDataViewController; any other screen, or
    // none, falls to the generic "somethingWentWrong" error.
    auto next = std::dynamic_pointer_cast<FrontNationalIdDataViewController>(
        openStepScreen("FrontNationalIdDataViewController"));
    if (!next) {
      self.showError(std::make_shared<UnExpectedError>("somethingWentWrong"));
      return;
    }
    // The reply is set before the push, so the review already has it when it loads.
    next->customerData = reply;
    navigation->pushViewController(next, true);
  });
}

void NationalIdPreScanViewController::showScanError(const std::shared_ptr<const TalvexError>& error) {
  platform::dispatch::assertOnMainQueue();
  // A popup waits for the capture screen to close, like the overlay: a reply can come back before
  // the capture screen has begun to close, and a popup raised over it would be dropped.
  afterCaptureClose(*this, capture_, [error](NationalIdPreScanViewController& self) {
    // Scan errors first clear the loader and blur. The overlay's rescan calls startScan again, and
    // its exit reports with fromOverlay set, which appends the applicant id.
    if (std::dynamic_pointer_cast<const ScanError>(error)) {
      removeLoaderAndBlur(self);
      showRescanOverlay(self, error, ScanErrorType::nationalId, &NationalIdPreScanViewController::startScan,
                        [](NationalIdPreScanViewController& leaving, const std::shared_ptr<const TalvexError>& shown) {
                          leaving.exitWithFailure(*shown, true);
                        });
      return;
    }
    // Auth errors get the session popup, whose exit reports the message unchanged.
    if (std::dynamic_pointer_cast<const AuthError>(error)) {
      self.showSessionPopup(error);
      return;
    }
    self.showError(error);
  });
}

void NationalIdPreScanViewController::showSessionPopup(const std::shared_ptr<const TalvexError>& error) {
  // The popup's closure holds this screen only weakly; if the screen is gone, Exit just dismisses
  // the popup.
  std::weak_ptr<NationalIdPreScanViewController> weak = sharedAs<NationalIdPreScanViewController>();
  auto popup = CustomPopupVC::make({.firstButtonAction =
                                        [weak, error](ui::UIViewController& shown) {
                                          // The popup is dismissed before the failure is reported.
                                          shown.dismiss(true);
                                          if (auto self = weak.lock()) self->exitWithFailure(*error, false);
                                        },
                                    .firstButtonTitle = localized("exit"),
                                    .bodyText = localized(error->message()),
                                    .popupType = PopupType::error,
                                    .hasCloseButton = false});
  CustomPopupVC::presentOver(*this, popup);
}

void NationalIdPreScanViewController::exitWithFailure(const TalvexError& error, bool fromOverlay) {
  // The applicant id is present only after a "10103" reply that named one.
  auto applicantId = screenViewModel_->applicantId();
  std::string message = error.message();
  // Only the overlay's exit appends the id. For example, message "X" with id "123" gives "X 123";
  // with no id, value_or("") gives "X " with a trailing space.
  if (fromOverlay) message += " " + applicantId.value_or("");
  exitWithFailureReport(sharedAs<NationalIdPreScanViewController>(), std::move(message), applicantId);
}

}  // namespace talvex
