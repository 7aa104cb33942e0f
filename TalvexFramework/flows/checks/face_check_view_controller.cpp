/*
 * Drives the face screen. The first appearance starts the scanner's capture through the flow's
 * beginCapture. The scanner's result arrives on the capture queue and is handed to the main queue
 * as a SendImage input. The view model's success or error then waits for the capture screen to
 * close before the flow moves on or the error is shown. captureReported_ and capture_ both record
 * that the scanner reported, and a capture that closes without either sends the flow
 * captureClosedWithoutResult. Capture failures go to the scan-error overlay; other errors go to
 * the base popup.
 */
#include "TalvexFramework/flows/checks/face_check_view_controller.h"

#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/steps/documents_face/capture/talvex_lite_smile_liveness_scanner.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/base/finish_with_failure.h"
#include "platform/device/capture_device.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

namespace ui = platform::ui;
using platform::dispatch::DispatchQueue;

FaceCheckViewController::FaceCheckViewController(std::optional<std::string> nibName,
                                                 std::shared_ptr<const platform::foundation::Bundle> bundle,
                                                 std::shared_ptr<FaceCheckViewModel> model)
    : BaseViewController(std::move(nibName), std::move(bundle)), screenViewModel_(std::move(model)) {}

void FaceCheckViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
}

void FaceCheckViewController::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  // captureStarted_ keeps later appearances of this screen from starting another capture.
  if (captureStarted_) return;
  captureStarted_ = true;
  beginCapture();
}

void FaceCheckViewController::startCapture() {
  platform::dispatch::assertOnMainQueue();
  using platform::device::AVCaptureDevice;
  // Without video authorization no capture starts; the refusal is sent as a ScanError, so it lands
  // on the scan-error overlay.
  if (AVCaptureDevice::authorizationStatus(platform::device::AVMediaType::video) !=
      platform::device::AVAuthorizationStatus::authorized) {
    screenViewModel_->report(std::make_shared<ScanError>(texts::cameraAccessFailedMessage()));
    return;
  }
  auto& scanner = TalvexLiteSmileLivenessScanner::shared();
  // The scanner is a shared instance, so its delegate is pointed at this screen before each scan.
  scanner.setDelegate(std::static_pointer_cast<FaceScannerProtocol>(sharedAs<FaceCheckViewController>()));
  // A scanner that cannot start reports at once, maybe before its screen is presented: the report
  // is noted here as well as on the presentation.
  captureReported_->store(false);
  scanVc_ = scanner.startScan();
  scanVc_->modalPresentationStyle = ui::UIModalPresentationStyle::popover;
  std::weak_ptr<FaceCheckViewController> weak = sharedAs<FaceCheckViewController>();
  // The close handler gets whether the presentation saw a report. The flow hears of a capture
  // closed without a result only when neither that report nor the early flag was set, and only
  // while this screen still exists.
  capture_.present(*this, scanVc_, [weak, reportedEarly = captureReported_](bool reported) {
    auto self = weak.lock();
    if (self && !reported && !reportedEarly->load()) self->captureClosedWithoutResult();
  });
}

void FaceCheckViewController::faceScanSucceeded(const std::string& imagePath, const std::string&, std::optional<double>,
                                                std::optional<double>) {
  // Both marks are set here on the capture queue, before the hop to the main queue, so a close
  // that follows the scan already counts as reported.
  captureReported_->store(true);
  capture_.markReported();
  std::weak_ptr<FaceCheckViewController> weak = sharedAs<FaceCheckViewController>();
  // The input subject is used on the main queue only, so the path is sent from there; if the
  // screen has gone by then, the image is dropped.
  DispatchQueue::main()->async([weak, imagePath] {
    if (auto self = weak.lock()) self->input_.send(FaceCheckInput::SendImage{imagePath});
  });
}

void FaceCheckViewController::faceScanFailed(const std::string& error) {
  captureReported_->store(true);
  capture_.markReported();
  // Reported straight from the capture queue; bindError receives the error on the main queue and
  // waits for the capture screen to close.
  screenViewModel_->report(std::make_shared<ScanError>(localized(error)));
}

void FaceCheckViewController::buttonClicked() {
  if (scanVc_) scanVc_->dismiss(true);
}

void FaceCheckViewController::bind() {
  bindError();
  bindLoading();
  bindOutputs(*this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
              [](const std::shared_ptr<FaceCheckViewController>& self, const FaceCheckViewModel::Output&) {
                // Moves on once the capture screen has gone.
                std::weak_ptr<FaceCheckViewController> weak = self;
                self->capture_.afterClose([weak] {
                  if (auto screen = weak.lock()) screen->checkPassed();
                });
              });
}

void FaceCheckViewController::bindError() {
  auto subject = screenViewModel_->error();
  if (!subject) return;
  std::weak_ptr<FaceCheckViewController> weak = sharedAs<FaceCheckViewController>();
  subject->eraseToAnyPublisher()
      .receive(DispatchQueue::main())
      .sink([weak](const std::shared_ptr<const TalvexError>& error) {
        auto self = weak.lock();
        if (!self || !error) return;
        // Shown once the capture screen has gone.
        self->capture_.afterClose([weak, error] {
          auto screen = weak.lock();
          if (!screen) return;
          // Only a ScanError takes the overlay; any other TalvexError goes to the base showError.
          if (dynamic_cast<const ScanError*>(error.get())) {
            screen->showScanError(error);
          } else {
            screen->showError(error);
          }
        });
      })
      .store(cancellables);
}

void FaceCheckViewController::showScanError(const std::shared_ptr<const TalvexError>& error) {
  const auto& overlay = scanErrorView();
  overlay->text = localized(error->message());
  overlay->errorType = ScanErrorType::faceRecognition;
  overlay->hasRescan = false;
  overlay->secondButtonTitle.reset();
  std::weak_ptr<FaceCheckViewController> weak = sharedAs<FaceCheckViewController>();
  // Whatever the capture's trouble, the host hears that the camera could not be used.
  overlay->onExit = [weak] {
    if (auto self = weak.lock()) finishWithFailure(TalvexError(texts::cameraAccessFailed()), self);
  };
  overlay->configure();
  // Added to this screen's own view, which is visible again once the capture screen has closed.
  view()->addSubview(overlay);
}

}  // namespace talvex
