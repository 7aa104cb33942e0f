// The document chooser: lets the applicant pick the national ID or the passport when the step
// accepts either. Scene "NationalIdOrPassportViewController" of the storyboard
// "PersonalConfirmation".
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PERSONAL_CONFIRMATION_NATIONAL_ID_OR_PASSPORT_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PERSONAL_CONFIRMATION_NATIONAL_ID_OR_PASSPORT_VIEW_CONTROLLER_H_

#include "TalvexFramework/uikit/base/base_view_controller.h"

namespace talvex {

class NationalIdOrPassportViewController : public BaseViewController {
 public:
  NationalIdOrPassportViewController() = default;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PERSONAL_CONFIRMATION_NATIONAL_ID_OR_PASSPORT_VIEW_CONTROLLER_H_
