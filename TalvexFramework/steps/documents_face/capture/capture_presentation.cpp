#include "TalvexFramework/steps/documents_face/capture/capture_presentation.h"

#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

void CapturePresentation::present(platform::ui::UIViewController& presenter,
                                  const std::shared_ptr<platform::ui::UIViewController>& capture,
                                  std::function<void(bool reported)> onClosed) {
  platform::dispatch::assertOnMainQueue();
  // A new presentation gets state of its own: a late close of an earlier one cannot touch it.
  auto state = std::make_shared<State>();
  state->pending = std::move(state_->pending);
  state->open = true;
  state_ = state;
  capture->addDismissObserver([state, onClosed = std::move(onClosed)] {
    if (!state->open) return;
    state->open = false;
    if (onClosed) onClosed(state->reported);
    auto pending = std::move(state->pending);
    for (auto& work : pending) work();
  });
  presenter.present(capture, true);
  // A screen that could not be presented never closes: nothing is waiting for it.
  if (!capture->presentingViewController()) {
    state->open = false;
    auto pending = std::move(state->pending);
    for (auto& work : pending) work();
  }
}

void CapturePresentation::afterClose(std::function<void()> work) {
  platform::dispatch::assertOnMainQueue();
  if (!state_->open) {
    work();
    return;
  }
  state_->pending.push_back(std::move(work));
}

}  // namespace talvex
