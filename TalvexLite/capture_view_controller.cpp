/*
 * Runs the capture screen across two queues. Button taps and dismissals are handled on the main
 * queue, while the shared Capture takes pictures and reports to the delegate on the serial capture
 * queue. A shutter tap hops to the capture queue for shootOnce and then back to main for
 * finishShot. A close asks the capture to drop any shot in flight and then dismisses the screen;
 * closed() then queues cancelOnce unless a report was made.
 */
#include "TalvexLite/capture_view_controller.h"

#include <utility>

#include "TalvexLite/capture_queue.h"
#include "TalvexLite/localization_manager.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/screen.h"

namespace talvexlite {

namespace ui = platform::ui;
using platform::dispatch::DispatchQueue;

namespace internal {

// reported_ is changed only by shootOnce and cancelOnce, which both run on the capture queue;
// cancelRequested_ is set from the main queue, which is why it is atomic.
std::optional<std::string> Capture::shootOnce() {
  if (reported_ || cancelRequested_) return std::nullopt;
  std::expected<Report, std::string> taken = take();
  // Closed while the picture was read: the cancel queued behind this shot is the report.
  if (cancelRequested_) return std::nullopt;
  if (!taken) return taken.error();
  // Set before the report runs, so a cancelOnce queued later finds it and stays silent.
  reported_ = true;
  (*taken)();
  return std::nullopt;
}

void Capture::cancelOnce() {
  if (reported_) return;
  reported_ = true;
  cancel();
}

}  // namespace internal

CaptureViewController::CaptureViewController(std::shared_ptr<internal::Capture> capture)
    : capture_(std::move(capture)) {
  modalPresentationStyle = ui::UIModalPresentationStyle::fullScreen;
}

void CaptureViewController::viewDidLoad() {
  platform::dispatch::assertOnMainQueue();
  const auto bounds = ui::UIScreen::bounds();
  const auto& root = view();
  root->backgroundColor = ui::UIColor::black();

  // The shutter is 72 × 72, centred and 120 points above the bottom edge: on a 390 × 844 screen
  // its frame starts at (159, 724). The message line sits 200 points above the bottom edge, just
  // above the shutter.
  captureButton_ = std::make_shared<ui::UIButton>(
      ui::UIButtonType::system, ui::CGRect{bounds.size.width / 2 - 36, bounds.size.height - 120, 72, 72});
  captureButton_->accessibilityIdentifier = "captureButton";
  captureButton_->setTitle(LocalizationManager::localizedString("capture"), ui::UIControlState::normal);
  cancelButton_ =
      std::make_shared<ui::UIButton>(ui::UIButtonType::system, ui::CGRect{bounds.size.width - 80, 56, 64, 44});
  cancelButton_->accessibilityIdentifier = "cancelButton";
  cancelButton_->setTitle(LocalizationManager::localizedString("cancel"), ui::UIControlState::normal);
  messageLabel_ = std::make_shared<ui::UILabel>(ui::CGRect{16, bounds.size.height - 200, bounds.size.width - 32, 60});
  messageLabel_->accessibilityIdentifier = "messageLabel";
  messageLabel_->textColor = ui::UIColor::white();
  messageLabel_->textAlignment = ui::NSTextAlignment::center;
  messageLabel_->numberOfLines = 0;
  messageLabel_->setHidden(true);
  root->addSubview(messageLabel_);
  root->addSubview(captureButton_);
  root->addSubview(cancelButton_);

  auto self = sharedAs<CaptureViewController>();
  captureButton_->addTarget(self, &CaptureViewController::shutter, ui::touchUpInside);
  cancelButton_->addTarget(self, &CaptureViewController::close, ui::touchUpInside);
  // Held weakly so the observer does not keep the screen alive; any dismissal, including one made
  // by another screen, reaches closed().
  std::weak_ptr<CaptureViewController> weak = self;
  addDismissObserver([weak] {
    if (auto screen = weak.lock()) screen->closed();
  });
}

void CaptureViewController::shutter() {
  platform::dispatch::assertOnMainQueue();
  // Only one shot runs at a time, and no shot starts once the screen is closing.
  if (shooting_ || closing_) return;
  shooting_ = true;
  messageLabel_->setHidden(true);
  // The close button stays usable while the picture is read and decoded.
  captureButton_->setEnabled(false);
  std::weak_ptr<CaptureViewController> weak = sharedAs<CaptureViewController>();
  // The lambda holds the capture itself, so the shot can finish after the screen is released; the
  // hop back to main only updates a screen that is still alive.
  captureQueue().async([capture = capture_, weak] {
    auto failure = capture->shootOnce();
    DispatchQueue::main()->async([weak, failure = std::move(failure)]() mutable {
      if (auto screen = weak.lock()) screen->finishShot(std::move(failure));
    });
  });
}

void CaptureViewController::finishShot(std::optional<std::string> failure) {
  platform::dispatch::assertOnMainQueue();
  shooting_ = false;
  // Closed during the shot: the capture reports the cancel, or the picture if it came first.
  if (closing_) return;
  // A reported shot sets reported_ so that closed() does not queue a cancel as well.
  if (!failure) {
    reported_ = true;
    close();
    return;
  }
  messageLabel_->text = LocalizationManager::localizedString(*failure);
  messageLabel_->setHidden(false);
  captureButton_->setEnabled(true);
  cancelButton_->setEnabled(true);
}

void CaptureViewController::close() {
  platform::dispatch::assertOnMainQueue();
  if (closing_) return;
  // The flag matters only for a shot in flight; with no shot running, closed() takes care of the
  // cancel.
  if (shooting_) capture_->requestCancel();
  closing_ = true;
  captureButton_->setEnabled(false);
  cancelButton_->setEnabled(false);
  // A screen that was never presented gets no dismissal, so closed() is called here directly.
  if (!presentingViewController()) {
    closed();
    return;
  }
  std::weak_ptr<CaptureViewController> weak = sharedAs<CaptureViewController>();
  auto dismissNow = [weak] {
    auto screen = weak.lock();
    if (screen && screen->presentingViewController()) screen->dismiss(true);
  };
  // While a transition is running, the dismissal waits for it to complete; dismissNow checks the
  // presenter again because the screen may have gone by then.
  if (auto coordinator = transitionCoordinator()) {
    coordinator->animate(nullptr, dismissNow);
  } else {
    dismissNow();
  }
}

void CaptureViewController::closed() {
  platform::dispatch::assertOnMainQueue();
  closing_ = true;
  // Both close() and the dismiss observer can lead here; only the first call goes on.
  if (notifiedClose_) return;
  notifiedClose_ = true;
  if (reported_) return;
  captureQueue().async([capture = capture_] { capture->cancelOnce(); });
}

}  // namespace talvexlite
