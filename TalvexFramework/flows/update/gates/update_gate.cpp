/*
 * Keeps a gate view model's copy of the picked item behind a mutex, so replies on any thread can
 * read it. Moves the gate on to that item's update screen on the main queue, and waits to push
 * while a transition runs.
 */
#include "TalvexFramework/flows/update/gates/update_gate.h"

#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

std::optional<TalvexUpdateTypes> UpdateGateViewModelBase::updateStep() const {
  std::lock_guard lock(stepMutex_);
  return updateStep_;
}

void UpdateGateViewModelBase::setUpdateStep(std::optional<TalvexUpdateTypes> step) {
  std::lock_guard lock(stepMutex_);
  updateStep_ = step;
}

std::optional<TalvexUpdateTypes> UpdateGateViewModelBase::requireUpdateStep() {
  auto step = updateStep();
  if (!step) {
    endRequest();
    sendError(std::make_shared<UnExpectedError>("unExpectedError"));
  }
  return step;
}

void UpdateGateViewController::navigateToUpdateStep() {
  platform::dispatch::assertOnMainQueue();
  // A push is refused while a transition runs: the gate moves on once it has ended.
  if (auto coordinator = transitionCoordinator()) {
    // The pending completion holds only a weak pointer, so it does not keep a dismissed gate
    // alive. If the gate is gone by then, nothing is pushed.
    std::weak_ptr<UpdateGateViewController> weak = sharedAs<UpdateGateViewController>();
    coordinator->animate(nullptr, [weak] {
      if (auto self = weak.lock()) self->navigateToUpdateStep();
    });
    return;
  }
  // An unset `updateStep` and an item whose screen lookup returns null both lead to the same error
  // below.
  auto screen = updateStep ? updateTypeViewController(*updateStep) : nullptr;
  auto navigation = navigationController();
  // A gate outside a navigation controller also lands here, even when the screen was built.
  if (!screen || !navigation) {
    showError(std::make_shared<UnExpectedError>("unExpectedError"));
    return;
  }
  navigation->pushViewController(screen, true);
}

}  // namespace talvex
