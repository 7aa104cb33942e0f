// The passport pre-scan screen: the first screen of the passport document setting, which explains
// the capture of the passport's data page before the scanner starts. Scene
// "PassportPreScanViewController" of the storyboard "PersonalConfirmation".
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_PRE_SCAN_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_PRE_SCAN_VIEW_CONTROLLER_H_

#include "TalvexFramework/uikit/base/base_view_controller.h"

namespace talvex {

class PassportPreScanViewController : public BaseViewController {
 public:
  PassportPreScanViewController() = default;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_PRE_SCAN_VIEW_CONTROLLER_H_
