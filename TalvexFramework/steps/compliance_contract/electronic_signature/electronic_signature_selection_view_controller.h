// The electronic-signature choice: the first screen of the e-signature step. Scene
// "ElectronicSignatureSelectionViewController" of the storyboard
// "ElectronicSignatureStoryboard".
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_ELECTRONIC_SIGNATURE_ELECTRONIC_SIGNATURE_SELECTION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_ELECTRONIC_SIGNATURE_ELECTRONIC_SIGNATURE_SELECTION_VIEW_CONTROLLER_H_

#include "TalvexFramework/uikit/base/base_view_controller.h"

namespace talvex {

class ElectronicSignatureSelectionViewController : public BaseViewController {
 public:
  ElectronicSignatureSelectionViewController() = default;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_ELECTRONIC_SIGNATURE_ELECTRONIC_SIGNATURE_SELECTION_VIEW_CONTROLLER_H_
