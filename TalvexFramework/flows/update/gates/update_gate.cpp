#include "TalvexFramework/flows/update/gates/update_gate.h"

#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

std::optional<TalvexUpdateTypes> UpdateGateStep::updateStep() const {
  std::lock_guard lock(stepMutex_);
  return updateStep_;
}

void UpdateGateStep::setUpdateStep(std::optional<TalvexUpdateTypes> step) {
  std::lock_guard lock(stepMutex_);
  updateStep_ = step;
}

void UpdateGateViewController::navigateToUpdateStep(BaseViewController& gate) {
  platform::dispatch::assertOnMainQueue();
  // A push is refused while a transition runs: the gate moves on once it has ended.
  if (auto coordinator = gate.transitionCoordinator()) {
    std::weak_ptr<BaseViewController> weak = gate.sharedAs<BaseViewController>();
    coordinator->animate(nullptr, [this, weak] {
      if (auto self = weak.lock()) navigateToUpdateStep(*self);
    });
    return;
  }
  auto screen = updateStep ? updateTypeViewController(*updateStep) : nullptr;
  auto navigation = gate.navigationController();
  if (!screen || !navigation) {
    gate.showError(std::make_shared<UnExpectedError>("unExpectedError"));
    return;
  }
  navigation->pushViewController(screen, true);
}

}  // namespace talvex
