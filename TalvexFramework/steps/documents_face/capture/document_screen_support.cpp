/*
 * Main-queue helpers that the document and face screens call around a capture. presentCapture
 * presents it so that a close without a report clears the loader and blur. answerScanFailure turns
 * a failure key into a ScanError on the view model's error subject. showScanErrorOverlay lays the
 * scan-error overlay over the screen's view, and exitWithFailureReport reports a failure to the
 * host and then closes the framework. The presentation's reported flag links the two capture
 * helpers: answerScanFailure sets it and the close handler from presentCapture reads it.
 */
#include "TalvexFramework/steps/documents_face/capture/document_screen_support.h"

#include "TalvexFramework/core/config/talvex_error_model.h"
#include "TalvexFramework/core/helpers/view_controller_extensions.h"
#include "TalvexFramework/core/state/globales.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

void showScanErrorOverlay(BaseViewController& screen, std::string text, ScanErrorType type,
                          std::function<void()> onRescan, std::function<void()> onExit,
                          std::optional<std::string> exitTitle) {
  platform::dispatch::assertOnMainQueue();
  const auto& overlay = screen.scanErrorView();
  // The rescan handler is stored on the overlay itself, so it holds the overlay weakly; a strong
  // capture would make the overlay keep itself alive through its own member.
  std::weak_ptr<ScanErrorView> weakOverlay = overlay;
  overlay->text = std::move(text);
  overlay->onRescan = [weakOverlay, onRescan = std::move(onRescan)] {
    if (auto shown = weakOverlay.lock()) shown->removeFromSuperview();
    if (onRescan) onRescan();
  };
  overlay->onExit = std::move(onExit);
  overlay->errorType = type;
  overlay->hasRescan = true;
  overlay->secondButtonTitle = std::move(exitTitle);
  overlay->configure();
  // Taking the overlay off first means a second error re-adds the same overlay on top, sized to
  // the view's current bounds.
  overlay->removeFromSuperview();
  overlay->setFrame(screen.view()->bounds());
  screen.view()->addSubview(overlay);
}

void removeLoaderAndBlur(BaseViewController& screen) {
  platform::dispatch::assertOnMainQueue();
  screen.activityIndicatorView()->removeFromSuperview();
  screen.blurView()->removeFromSuperview();
}

void presentCapture(BaseViewController& screen, CapturePresentation& presentation,
                    const std::shared_ptr<platform::ui::UIViewController>& capture) {
  platform::dispatch::assertOnMainQueue();
  std::weak_ptr<BaseViewController> weak = screen.sharedAs<BaseViewController>();
  // `reported` is the flag that answerScanFailure sets through markReported. Only a close without
  // it (a cancel) clears the loader and blur here; the weak handle keeps the closure from holding
  // the screen.
  presentation.present(screen, capture, [weak](bool reported) {
    auto self = weak.lock();
    if (self && !reported) removeLoaderAndBlur(*self);
  });
}

void answerScanFailure(const BaseViewController& screen, CapturePresentation& capture, const std::string& key) {
  // The capture is marked as reported even when there is no view model to take the error, so its
  // close still does not count as a cancel.
  capture.markReported();
  if (!screen.viewModel) return;
  if (auto errors = screen.viewModel->error()) errors->send(std::make_shared<const ScanError>(localized(key)));
}

void exitWithFailureReport(const std::shared_ptr<BaseViewController>& screen, std::string message,
                           std::optional<std::string> applicantId) {
  platform::dispatch::assertOnMainQueue();
  TalvexInitModel model = Globales::shared().requireInitModel();
  if (const auto& listener = model.talvexCallback()) {
    listener->talvexDidFail(internal::makeErrorModel(std::move(message), std::move(applicantId)));
  }
  // Runs whether or not the host gave a listener.
  dismissAfterRunningTransition(screen);
}

}  // namespace talvex
