// The screen a capture wrapper returns when the capture framework cannot start: it closes itself
// as soon as it has appeared (after the presentation's transition), so the presenter sees the
// close as it sees a capture screen's.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_INTERNAL_UNAVAILABLE_CAPTURE_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_INTERNAL_UNAVAILABLE_CAPTURE_VIEW_CONTROLLER_H_

#include "platform/ui/view_controller.h"

namespace talvex::internal {

class UnavailableCaptureViewController final : public platform::ui::UIViewController {
 public:
  UnavailableCaptureViewController() { modalPresentationStyle = platform::ui::UIModalPresentationStyle::fullScreen; }
  void viewDidAppear(bool animated) override;
};

}  // namespace talvex::internal

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_INTERNAL_UNAVAILABLE_CAPTURE_VIEW_CONTROLLER_H_
