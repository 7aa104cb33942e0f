#include "TalvexFramework/steps/documents_face/capture/internal/unavailable_capture_view_controller.h"

#include "TalvexLite/capture_queue.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex::internal {

using platform::dispatch::DispatchQueue;

void UnavailableCaptureViewController::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  std::weak_ptr<UnavailableCaptureViewController> weak = sharedAs<UnavailableCaptureViewController>();
  auto report = std::move(report_);
  report_ = nullptr;
  talvexlite::captureQueue().async([weak, report = std::move(report)] {
    if (report) report();
    DispatchQueue::main()->async([weak] {
      if (auto screen = weak.lock()) screen->close();
    });
  });
}

void UnavailableCaptureViewController::close() {
  std::weak_ptr<UnavailableCaptureViewController> weak = sharedAs<UnavailableCaptureViewController>();
  auto dismissNow = [weak] {
    auto screen = weak.lock();
    if (screen && screen->presentingViewController() && !screen->isBeingDismissed()) screen->dismiss(true);
  };
  // The presentation's own transition must end before the dismissal can start.
  if (auto coordinator = transitionCoordinator()) {
    coordinator->animate(nullptr, dismissNow);
  } else {
    dismissNow();
  }
}

}  // namespace talvex::internal
