// What the update flow's verification screens (gates) add to the check forms they share with the
// authentication flow. The hub creates a gate from its nib, sets `updateStep` to the picked item and
// pushes it; the gate's view model copies the item when the view loads, and sends it with every
// request. A gate that passes pushes the item's update screen and stays beneath it.
//
//   auto gate = makeUpdateGate(UpdateAuthenticationType::password, TalvexUpdateTypes::phone);
//   navigation->pushViewController(gate, true);
//
// Thread contract: screens on the main queue; the view model's copy may be read and written from
// any thread (replies arrive on the URL session's queue).
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_UPDATE_GATE_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_UPDATE_GATE_H_

#include <memory>
#include <mutex>
#include <optional>

#include "TalvexFramework/flows/checks/check_view_model.h"
#include "TalvexFramework/flows/update/hub/update_step_kinds.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"

namespace talvex {

// A gate view model's copy of the picked item.
class UpdateGateStep {
 public:
  std::optional<TalvexUpdateTypes> updateStep() const;
  void setUpdateStep(std::optional<TalvexUpdateTypes> step);

 protected:
  // The request `make(step)` for the picked item; nothing (the request is not sent, and the
  // applicant sees "unExpectedError") when no item was ever set.
  template <class Make>
  auto withUpdateStep(Make make) const -> std::optional<decltype(make(TalvexUpdateTypes{}))> {
    const auto step = updateStep();
    if (!step) return std::nullopt;
    return make(*step);
  }

 private:
  mutable std::mutex stepMutex_;
  std::optional<TalvexUpdateTypes> updateStep_;
};

// The gate part of a gate screen, beside its form.
class UpdateGateViewController {
 public:
  virtual ~UpdateGateViewController() = default;

  // The item picked on the hub; set before the gate is shown.
  std::optional<TalvexUpdateTypes> updateStep;

 protected:
  // Pushes the update screen of `updateStep` over `gate`, animated; once a running transition has
  // ended when one runs. A screen that is not part of this build shows "unExpectedError".
  void navigateToUpdateStep(BaseViewController& gate);
};

// The gate of `method`, built from its nib, with `updateStep` set to `step`.
std::shared_ptr<BaseViewController> makeUpdateGate(UpdateAuthenticationType method, TalvexUpdateTypes step);

// Registers the gates' nibs in the framework bundle (once).
void registerUpdateGateNibs();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_UPDATE_GATE_H_
