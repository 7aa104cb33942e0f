/*
 * Dismisses the screen once it has appeared. It waits for the next main-queue turn, then for the
 * end of any running transition, and only then closes.
 */
#include "TalvexFramework/steps/documents_face/capture/internal/unavailable_capture_view_controller.h"

#include "platform/dispatch/dispatch_queue.h"

namespace talvex::internal {

void UnavailableCaptureViewController::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  std::weak_ptr<UnavailableCaptureViewController> weak = sharedAs<UnavailableCaptureViewController>();
  auto close = [weak] {
    auto screen = weak.lock();
    // These checks keep a screen that is no longer presented, or is already closing, from being
    // dismissed again.
    if (screen && screen->presentingViewController() && !screen->isBeingDismissed()) screen->dismiss(true);
  };
  // The presentation's own transition must end before the dismissal can start.
  platform::dispatch::DispatchQueue::main()->async([weak, close] {
    auto screen = weak.lock();
    if (!screen) return;
    if (auto coordinator = screen->transitionCoordinator()) {
      coordinator->animate(nullptr, close);
    } else {
      close();
    }
  });
}

}  // namespace talvex::internal
