/*
 * Runs the national-ID back review. On its first appearance it opens the back capture, and the
 * captured path reaches the view model as a Scan input. The view model's outputs return through
 * bindOutputs to handleOutput, and its errors to handleError. A rescanned document refills the
 * rows once the capture has closed, while any other output counts as the approval and moves on
 * through goToNextStep. Scan and connection errors offer a rescan overlay; any other error shows a
 * plain message.
 */
#include "TalvexFramework/steps/documents_face/national_id/back_national_id_view_controller.h"

#include <cstdio>

#include "TalvexFramework/core/helpers/text_helpers.h"
#include "TalvexFramework/core/helpers/view_controller_extensions.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/engine/step_screen_registry.h"
#include "TalvexFramework/steps/documents_face/capture/document_screen_support.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_review_layout.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;

// Builds its own view model from fresh error and loading subjects and the two registered back use
// cases.
BackNationalIdViewController::BackNationalIdViewController()
    : screenViewModel_(std::make_shared<BackNationalIdViewModel>(
          TalvexErrorSubject(), LoadingSubject(),
          DIContainer::shared().resolve<ApproveBackNationalIdUseCase>("ApproveBackNationalIdUseCase"),
          DIContainer::shared().resolve<UploadNationalIdBackImageUseCase>("UploadNationalIdBackImageUseCase"))) {}

// Lets subclasses run the same screen over a view model built elsewhere.
BackNationalIdViewController::BackNationalIdViewController(std::shared_ptr<BackNationalIdViewModel> screenViewModel)
    : screenViewModel_(std::move(screenViewModel)) {}

void BackNationalIdViewController::viewDidLoad() {
  // Both assignments come before the base viewDidLoad, so the view model and its customer data are
  // in place when the base class runs.
  viewModel = screenViewModel_;
  screenViewModel_->customerData.set(customerData);
  BaseViewController::viewDidLoad();
  // The loader shows from the start; the first back upload's end takes it away.
  if (auto loading = screenViewModel_->isLoading()) loading->send(true);
  addEndEditingTap(*this);
  const auto& root = view();
  // The review rows stack 70 points apart, from y=120 down to y=400.
  professionView = addReviewRow(*root, "professionView", 120);
  genderView = addReviewRow(*root, "genderView", 190);
  religionStatusView = addReviewRow(*root, "religionStatusView", 260);
  maritalStatusView = addReviewRow(*root, "maritalStatusView", 330);
  expirationDateView = addReviewRow(*root, "expirationDateView", 400);
  addReviewButtons(*this);
  // Approval starts off; fillData below turns it on only when backUploaded() reports a back
  // upload.
  approveButton->setEnabled(false);
  fillData();
}

void BackNationalIdViewController::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  // viewDidAppear runs on every appearance, including a return after a pushed screen is popped, so
  // the flag limits the automatic capture to the first one.
  if (firstScanStarted_) return;
  firstScanStarted_ = true;
  // The capture starts once the screen is on screen, after the push's transition.
  std::weak_ptr<BackNationalIdViewController> weak = sharedAs<BackNationalIdViewController>();
  auto start = [weak] {
    if (auto self = weak.lock()) self->startBackScan();
  };
  // If a transition is under way, the scan starts in its completion; otherwise it starts at once.
  if (auto coordinator = transitionCoordinator()) {
    coordinator->animate(nullptr, start);
  } else {
    start();
  }
}

void BackNationalIdViewController::fillData() {
  auto reply = screenViewModel_->customerData.get();
  // A missing reply, or a reply without a record, gives an empty record, so every row shows an
  // empty value.
  CustomerDataModel record = reply && reply->customerData ? *reply->customerData : CustomerDataModel{};
  professionView->configure(DataItemType::profession, record.profession.value_or(""), false);
  std::string gender;
  // Only male is tested: any other set value shows "female", and an unset gender shows an empty
  // string.
  if (record.gender) gender = localized(*record.gender == MaritalStatusType::male ? "male" : "female");
  genderView->configure(DataItemType::gender, gender, false);
  religionStatusView->configure(DataItemType::religion, record.religion.value_or(""), false);
  maritalStatusView->configure(DataItemType::maritalStatus, record.maritalStatus.value_or(""), false);
  expirationDateView->configure(
      DataItemType::dateOfExpiry,
      record.expirationDate ? convertedToDisplayDate(*record.expirationDate).value_or("") : "", false);
  approveButton->setEnabled(screenViewModel_->backUploaded());
}

void BackNationalIdViewController::bind() {
  bindError();
  bindLoading();
  // Every input sent by approveButtonAction or documentScanSucceeded passes through the view
  // model's transform and comes back to handleOutput here.
  bindOutputs(
      *this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
      [](const auto& self, const ReviewOutput::Value& output) { self->handleOutput(output); }, WhenScreenGone::drop);
}

void BackNationalIdViewController::bindError() {
  if (auto errors = screenViewModel_->error()) {
    bindOutputs(
        *this, errors->eraseToAnyPublisher(), [](const auto& self, const auto& error) { self->handleError(error); },
        WhenScreenGone::drop);
  }
}

void BackNationalIdViewController::approveButtonAction() { input_.send(BackNationalIdInput::ApproveBackNationalId{}); }

void BackNationalIdViewController::startBackScan() {
  startDocumentCapture(*screenViewModel_, DocumentType::Back, CaptureCover::blur);
}

void BackNationalIdViewController::documentScanSucceeded(const std::string& imagePath) {
  capture_.markReported();
  // The image path goes to the view model as a Scan input; the upload's reply returns to
  // handleOutput or handleError.
  input_.send(BackNationalIdInput::Scan{imagePath});
}

void BackNationalIdViewController::handleOutput(const ReviewOutput::Value& output) {
  // A rescan keeps the screen: once the capture closes, the blur goes and fillData runs again,
  // which also re-evaluates the approve button.
  if (std::holds_alternative<ReviewOutput::DocumentRescanned>(output)) {
    afterCaptureClose(*this, capture_, [](BackNationalIdViewController& self) {
      self.blurView()->removeFromSuperview();
      self.fillData();
    });
    return;
  }
  goToNextStep();
}

void BackNationalIdViewController::goToNextStep() {
  auto engine = AppConfigurationsViewModel::shared();
  if (!engine) return;
  // Only a personalConfirmation step listing nationalIdAndPassport leads to the passport pre-scan;
  // the first match ends the search.
  for (const auto& step : engine->configurationSteps()) {
    if (step.stepType != StepType::personalConfirmation) continue;
    auto settings = step.registrationStepSettingTypes();
    if (!settings) continue;
    for (auto setting : *settings) {
      if (setting != RegistrationStepSettingType::nationalIdAndPassport) continue;
      auto passport = openStepScreen("PassportPreScanViewController");
      auto navigation = navigationController();
      // Without the passport screen or a navigation controller, the screen logs the failure and
      // stays, and the engine is not asked to move on.
      if (!passport || !navigation) {
        std::printf("Failed to instantiate PassportPreScanViewController\n");
        return;
      }
      navigation->pushViewController(passport, true);
      return;
    }
  }
  // When no step asks for both documents, the engine moves on from this screen.
  engine->navigateToNextStep(sharedAs<ui::UIViewController>());
}

void BackNationalIdViewController::handleError(const std::shared_ptr<const TalvexError>& error) {
  afterCaptureClose(*this, capture_, [error](BackNationalIdViewController& self) {
    // The loader of the screen's load goes too when no upload has ended it.
    removeLoaderAndBlur(self);
    // Only scan and connection errors open the overlay: its retry restarts the back capture and
    // its exit goes to leaveAfterScanError.
    if (!std::dynamic_pointer_cast<const ScanError>(error) &&
        !std::dynamic_pointer_cast<const ConnectionError>(error)) {
      self.showError(error);
      return;
    }
    showRescanOverlay(self, error, ScanErrorType::nationalId, &BackNationalIdViewController::startBackScan,
                      &BackNationalIdViewController::leaveAfterScanError);
  });
}

void BackNationalIdViewController::leaveAfterScanError(const std::shared_ptr<const TalvexError>& error) {
  exitWithFailureReport(sharedAs<BackNationalIdViewController>(), error->message(), std::nullopt);
}

}  // namespace talvex
