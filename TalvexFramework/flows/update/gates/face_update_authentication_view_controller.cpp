/*
 * Runs the face gate of the update flow. The view model sends a captured face image with the
 * picked update step and publishes success. The screen handles the camera permission and the
 * scanner, and routes the results. On first appearance it checks camera access, asking if needed,
 * then presents the shared scanner's capture screen through capture_ with itself as the scanner's
 * delegate. A scan result marks capture_ as reported and goes in as input on the main queue, while
 * a scan failure becomes a ScanError report. Outputs and errors wait in capture_.afterClose until
 * the capture screen has gone; success then opens the update step, a ScanError shows the overlay,
 * and other errors go to showError.
 */
#include "TalvexFramework/flows/update/gates/face_update_authentication_view_controller.h"

#include <iostream>

#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/flows/authentication_forget/internal/authentication_screen_kit.h"
#include "TalvexFramework/flows/update/hub/update_use_cases.h"
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"
#include "TalvexFramework/steps/documents_face/capture/talvex_lite_smile_liveness_scanner.h"
#include "TalvexFramework/uikit/base/finish_with_failure.h"
#include "TalvexFramework/uikit/base/request_hold.h"
#include "platform/device/capture_device.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

namespace ui = platform::ui;
using platform::device::AVAuthorizationStatus;
using platform::device::AVCaptureDevice;
using platform::device::AVMediaType;
using platform::dispatch::DispatchQueue;
using platform::reactive::Completion;

void FaceUpdateAuthenticationViewModel::handle(const Input& input) {
  // Every input is expected to be SendImage; any other alternative makes std::get throw
  // std::bad_variant_access.
  const auto& image = std::get<FaceUpdateAuthenticationInput::SendImage>(input);
  // When beginRequest refuses, the image is dropped with no reply and no error.
  if (!beginRequest()) return;
  const auto step = requireUpdateStep();
  // Without an update step, set from the screen's viewDidLoad, nothing is sent.
  if (!step) return;
  // Both callbacks capture this hold by value, so the model stays referenced for as long as the
  // stored subscription keeps them.
  const RequestHold self(std::static_pointer_cast<FaceUpdateAuthenticationViewModel>(shared_from_this()));
  authenticateFaceImageUseCase_->execute({.image = image.imagePath, .updateStep = *step})
      .sink(
          [self](const Completion& completion) {
            self->endRequest();
            // endRequest runs on every completion; only a failure reaches the error stream, after
            // passing through updateVerificationFailure.
            if (completion.isFailure()) self->sendError(updateVerificationFailure(completion.error()));
          },
          [self](const EmptyResponseModel&) {
            self->publish(FaceUpdateAuthenticationOutput::ImageAuthenticatedSuccessfully{});
          })
      .store(cancellables_);
}

FaceUpdateAuthenticationViewController::FaceUpdateAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : UpdateGateViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<FaceUpdateAuthenticationViewModel>(
          internal::resolved<UpdateAuthenticateFaceUseCase>("UpdateAuthenticateFaceUseCase"))) {}

void FaceUpdateAuthenticationViewController::viewDidLoad() {
  // The model and its update step are set before the base viewDidLoad, so the base setup sees this
  // view model and any request carries the step.
  viewModel = screenViewModel_;
  screenViewModel_->setUpdateStep(updateStep);
  BaseViewController::viewDidLoad();
}

// The capture screen can only be presented from a screen that is shown: the camera check and the
// capture start when the gate first appears, once per opening.
void FaceUpdateAuthenticationViewController::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  // Later appearances, such as the return from the capture screen, skip both the permission check
  // and the capture.
  if (captureStarted_) return;
  captureStarted_ = true;
  if (AVCaptureDevice::authorizationStatus(AVMediaType::video) == AVAuthorizationStatus::authorized) {
    startFaceCapture();
    return;
  }
  std::weak_ptr<FaceUpdateAuthenticationViewController> weak = sharedAs<FaceUpdateAuthenticationViewController>();
  // The granted flag is ignored. startFaceCapture reads the status again on the main queue and
  // reports a refused camera itself.
  AVCaptureDevice::requestAccess(AVMediaType::video, [weak](bool) {
    DispatchQueue::main()->async([weak] {
      if (auto self = weak.lock()) self->startFaceCapture();
    });
  });
}

void FaceUpdateAuthenticationViewController::startFaceCapture() {
  platform::dispatch::assertOnMainQueue();
  if (AVCaptureDevice::authorizationStatus(AVMediaType::video) != AVAuthorizationStatus::authorized) {
    // A refused camera is reported as a ScanError, so bindError shows it on the overlay, whose
    // exit ends the session.
    screenViewModel_->report(std::make_shared<ScanError>(texts::cameraAccessFailedMessage()));
    return;
  }
  auto& scanner = TalvexLiteSmileLivenessScanner::shared();
  scanner.setDelegate(
      std::static_pointer_cast<FaceScannerProtocol>(sharedAs<FaceUpdateAuthenticationViewController>()));
  // Kept so that buttonClicked can dismiss the capture screen.
  scanVc_ = scanner.startScan();
  scanVc_->modalPresentationStyle = ui::UIModalPresentationStyle::popover;
  std::weak_ptr<FaceUpdateAuthenticationViewController> weak = sharedAs<FaceUpdateAuthenticationViewController>();
  // The callback runs once the capture screen has closed, with whether a scan result or failure
  // was reported first.
  capture_.present(*this, scanVc_, [weak](bool reported) {
    auto self = weak.lock();
    // Closed without a capture: the applicant left the gate, which goes back to the hub with
    // nothing reported.
    if (self && !reported) popToUpdateFeatureSteps(*self);
  });
}

void FaceUpdateAuthenticationViewController::faceScanSucceeded(const std::string& imagePath, const std::string&,
                                                               std::optional<double>, std::optional<double>) {
  // Marked before anything else so that the close callback sees reported as true and does not pop
  // to the hub. The send itself hops to the main queue because the scanner may call from its own
  // queue.
  capture_.markReported();
  std::weak_ptr<FaceUpdateAuthenticationViewController> weak = sharedAs<FaceUpdateAuthenticationViewController>();
  DispatchQueue::main()->async([weak, imagePath] {
    if (auto self = weak.lock()) self->input_.send(FaceUpdateAuthenticationInput::SendImage{imagePath});
  });
}

void FaceUpdateAuthenticationViewController::faceScanFailed(const std::string& error) {
  capture_.markReported();
  // Passed through localized and reported as a ScanError, which bindError routes to the scan
  // overlay rather than the general error display.
  screenViewModel_->report(std::make_shared<ScanError>(localized(error)));
}

void FaceUpdateAuthenticationViewController::buttonClicked() {
  if (scanVc_) scanVc_->dismiss(true);
}

void FaceUpdateAuthenticationViewController::bind() {
  bindError();
  bindLoading();
  std::weak_ptr<FaceUpdateAuthenticationViewController> weak = sharedAs<FaceUpdateAuthenticationViewController>();
  // handle publishes only ImageAuthenticatedSuccessfully, so every output here means a match. The
  // output is moved to the main queue, and navigation waits until the capture screen is closed.
  screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables)
      .receive(DispatchQueue::main())
      .sink([](const Completion&) {},
            [weak](const FaceUpdateAuthenticationViewModel::Output&) {
              auto self = weak.lock();
              if (!self) {
                std::cout << "bind()" << std::endl;
                return;
              }
              self->capture_.afterClose([weak] {
                if (auto screen = weak.lock()) screen->navigateToUpdateStep();
              });
            })
      .store(cancellables);
}

void FaceUpdateAuthenticationViewController::bindError() {
  auto subject = screenViewModel_->error();
  // Without an error subject no errors are bound, and failures show nothing.
  if (!subject) return;
  std::weak_ptr<FaceUpdateAuthenticationViewController> weak = sharedAs<FaceUpdateAuthenticationViewController>();
  subject->eraseToAnyPublisher()
      .receive(DispatchQueue::main())
      .sink([weak](const std::shared_ptr<const TalvexError>& error) {
        auto self = weak.lock();
        if (!self || !error) return;
        // Shown once the capture screen has gone.
        self->capture_.afterClose([weak, error] {
          auto screen = weak.lock();
          if (!screen) return;
          // dynamic_cast separates a ScanError (refused camera or capture failure) from a failed
          // or refused verification reply.
          if (dynamic_cast<const ScanError*>(error.get())) {
            screen->showScanError(error);
          } else {
            screen->showError(error);
          }
        });
      })
      .store(cancellables);
}

void FaceUpdateAuthenticationViewController::showScanError(const std::shared_ptr<const TalvexError>& error) {
  // No rescan and no second button are set, so the overlay's exit, handled by onExit below, is the
  // only way out.
  const auto& overlay = scanErrorView();
  overlay->text = localized(error->message());
  overlay->errorType = ScanErrorType::faceRecognition;
  overlay->hasRescan = false;
  overlay->secondButtonTitle.reset();
  std::weak_ptr<FaceUpdateAuthenticationViewController> weak = sharedAs<FaceUpdateAuthenticationViewController>();
  // Whatever the capture's trouble, the host hears that the camera could not be used.
  overlay->onExit = [weak] {
    if (auto self = weak.lock()) finishWithFailure(TalvexError(texts::cameraAccessFailed()), self);
  };
  overlay->configure();
  view()->addSubview(overlay);
}

}  // namespace talvex
