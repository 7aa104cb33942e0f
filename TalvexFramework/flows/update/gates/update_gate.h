// What the update flow's verification screens (gates) share. The hub creates a gate from its nib,
// sets `updateStep` to the picked item and pushes it; the gate's view model copies the item when
// the view loads. A gate that passes pushes the item's update screen and stays beneath it.
//
//   auto gate = makeUpdateGate(UpdateAuthenticationType::password, TalvexUpdateTypes::phone);
//   navigation->pushViewController(gate, true);
//
// Thread contract: screens on the main queue; the view model state may be read and written from
// any thread (replies arrive on the URL session's queue).
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_UPDATE_GATE_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_UPDATE_GATE_H_

#include <memory>
#include <mutex>
#include <optional>

#include "TalvexFramework/flows/update/hub/update_step_kinds.h"
#include "TalvexFramework/flows/update/hub/update_verification_failure.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"

namespace talvex {

// The state of every gate view model: its copy of the picked item.
class UpdateGateViewModelBase : public RequestStateViewModel {
 public:
  std::optional<TalvexUpdateTypes> updateStep() const;
  void setUpdateStep(std::optional<TalvexUpdateTypes> step);

 protected:
  // The item for a request, or (an item never set) an "unExpectedError" on `error`, the loading
  // state ended and the request released; nothing is sent then.
  std::optional<TalvexUpdateTypes> requireUpdateStep();

 private:
  mutable std::mutex stepMutex_;
  std::optional<TalvexUpdateTypes> updateStep_;
};

class UpdateGateViewController : public BaseViewController {
 public:
  using BaseViewController::BaseViewController;

  // The item picked on the hub; set before the gate is shown.
  std::optional<TalvexUpdateTypes> updateStep;

  // Pushes the update screen of `updateStep` over the gate, animated; once a running transition has
  // ended when one runs. A screen that is not part of this build shows "unExpectedError".
  void navigateToUpdateStep();
};

// The gate of `method`, built from its nib, with `updateStep` set to `step`.
std::shared_ptr<UpdateGateViewController> makeUpdateGate(UpdateAuthenticationType method, TalvexUpdateTypes step);

// Registers the gates' nibs in the framework bundle (once).
void registerUpdateGateNibs();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_GATES_UPDATE_GATE_H_
