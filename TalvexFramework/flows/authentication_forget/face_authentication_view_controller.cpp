#include "TalvexFramework/flows/authentication_forget/face_authentication_view_controller.h"

#include <iostream>

#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/core/state/customer_shared_data.h"
#include "TalvexFramework/flows/authentication_forget/authentication_device_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/internal/authentication_screen_kit.h"
#include "TalvexFramework/steps/documents_face/capture/talvex_lite_smile_liveness_scanner.h"
#include "TalvexFramework/uikit/base/finish_with_failure.h"
#include "platform/device/capture_device.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

namespace ui = platform::ui;
using platform::dispatch::DispatchQueue;

FaceAuthenticationViewController::FaceAuthenticationViewController(
    std::optional<std::string> nibName, std::shared_ptr<const platform::foundation::Bundle> bundle)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<FaceAuthenticationViewModel>(
          internal::resolved<AuthenticationConfigurationsViewModel>("AuthenticationConfigurationsViewModel"),
          internal::resolved<AuthenticateFaceUseCase>("AuthenticateFaceUseCase"))) {
  // Resolved as the other face screens do; this screen keeps nothing of it.
  (void)internal::resolved<CustomerSharedData>("CustomerSharedData");
}

void FaceAuthenticationViewController::viewDidLoad() {
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
}

// The capture screen can only be presented from a screen that is shown: the capture starts when
// this screen first appears, once per load.
void FaceAuthenticationViewController::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  if (captureStarted_) return;
  captureStarted_ = true;
  startCapture();
}

void FaceAuthenticationViewController::startCapture() {
  platform::dispatch::assertOnMainQueue();
  using platform::device::AVCaptureDevice;
  if (AVCaptureDevice::authorizationStatus(platform::device::AVMediaType::video) !=
      platform::device::AVAuthorizationStatus::authorized) {
    screenViewModel_->report(std::make_shared<ScanError>(texts::cameraAccessFailedMessage()));
    return;
  }
  auto& scanner = TalvexLiteSmileLivenessScanner::shared();
  scanner.setDelegate(std::static_pointer_cast<FaceScannerProtocol>(sharedAs<FaceAuthenticationViewController>()));
  // A scanner that cannot start reports at once, maybe before its screen is presented: the report
  // is noted here as well as on the presentation.
  captureReported_->store(false);
  scanVc_ = scanner.startScan();
  scanVc_->modalPresentationStyle = ui::UIModalPresentationStyle::popover;
  std::weak_ptr<FaceAuthenticationViewController> weak = sharedAs<FaceAuthenticationViewController>();
  capture_.present(*this, scanVc_, [weak, reportedEarly = captureReported_](bool reported) {
    auto self = weak.lock();
    // Closed without a capture: the applicant left the check, and the host is told so.
    if (self && !reported && !reportedEarly->load()) finishClosedByApplicant(self);
  });
}

void FaceAuthenticationViewController::faceScanSucceeded(const std::string& imagePath, const std::string&,
                                                         std::optional<double>, std::optional<double>) {
  captureReported_->store(true);
  capture_.markReported();
  std::weak_ptr<FaceAuthenticationViewController> weak = sharedAs<FaceAuthenticationViewController>();
  DispatchQueue::main()->async([weak, imagePath] {
    if (auto self = weak.lock()) self->input_.send(FaceAuthenticationInput::SendImage{imagePath});
  });
}

void FaceAuthenticationViewController::faceScanFailed(const std::string& error) {
  captureReported_->store(true);
  capture_.markReported();
  screenViewModel_->report(std::make_shared<ScanError>(localized(error)));
}

void FaceAuthenticationViewController::buttonClicked() {
  if (scanVc_) scanVc_->dismiss(true);
}

void FaceAuthenticationViewController::bind() {
  bindError();
  bindLoading();
  std::weak_ptr<FaceAuthenticationViewController> weak = sharedAs<FaceAuthenticationViewController>();
  screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables)
      .receive(DispatchQueue::main())
      .sink([](const platform::reactive::Completion&) {},
            [weak](const FaceAuthenticationViewModel::Output&) {
              auto self = weak.lock();
              if (!self) {
                std::cout << "bind()" << std::endl;
                return;
              }
              self->capture_.afterClose([weak] {
                if (auto screen = weak.lock()) {
                  moveOnAfterCheck(*screen, *screen->screenViewModel_->authenticationConfigurationsViewModel());
                }
              });
            })
      .store(cancellables);
}

void FaceAuthenticationViewController::bindError() {
  auto subject = screenViewModel_->error();
  if (!subject) return;
  std::weak_ptr<FaceAuthenticationViewController> weak = sharedAs<FaceAuthenticationViewController>();
  subject->eraseToAnyPublisher()
      .receive(DispatchQueue::main())
      .sink([weak](const std::shared_ptr<const TalvexError>& error) {
        auto self = weak.lock();
        if (!self || !error) return;
        // Shown once the capture screen has gone.
        self->capture_.afterClose([weak, error] {
          auto screen = weak.lock();
          if (!screen) return;
          if (dynamic_cast<const ScanError*>(error.get())) {
            screen->showScanError(error);
          } else {
            screen->showError(error);
          }
        });
      })
      .store(cancellables);
}

void FaceAuthenticationViewController::showScanError(const std::shared_ptr<const TalvexError>& error) {
  const auto& overlay = scanErrorView();
  overlay->text = localized(error->message());
  overlay->errorType = ScanErrorType::faceRecognition;
  overlay->hasRescan = false;
  overlay->secondButtonTitle.reset();
  std::weak_ptr<FaceAuthenticationViewController> weak = sharedAs<FaceAuthenticationViewController>();
  // Whatever the capture's trouble, the host hears that the camera could not be used.
  overlay->onExit = [weak] {
    if (auto self = weak.lock()) finishWithFailure(TalvexError(texts::cameraAccessFailed()), self);
  };
  overlay->configure();
  view()->addSubview(overlay);
}

}  // namespace talvex
