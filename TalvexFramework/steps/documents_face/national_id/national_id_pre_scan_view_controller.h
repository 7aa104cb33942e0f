// The national-ID pre-scan screen: the first screen of the national-ID document setting, which
// explains the capture of the card's two sides before the scanner starts. Scene
// "NationalIdPreScanViewController" of the storyboard "PersonalConfirmation".
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_PRE_SCAN_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_PRE_SCAN_VIEW_CONTROLLER_H_

#include "TalvexFramework/uikit/base/base_view_controller.h"

namespace talvex {

class NationalIdPreScanViewController : public BaseViewController {
 public:
  NationalIdPreScanViewController() = default;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_PRE_SCAN_VIEW_CONTROLLER_H_
