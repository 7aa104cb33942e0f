// The screen a capture wrapper returns when the capture framework cannot start. Once it has
// appeared it makes its report on the capture queue (as a capture screen reports), then closes
// itself (after the presentation's transition), so the presenter sees the report and the close in
// the order a capture screen gives them.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_INTERNAL_UNAVAILABLE_CAPTURE_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_INTERNAL_UNAVAILABLE_CAPTURE_VIEW_CONTROLLER_H_

#include <functional>

#include "platform/ui/view_controller.h"

namespace talvex::internal {

class UnavailableCaptureViewController final : public platform::ui::UIViewController {
 public:
  explicit UnavailableCaptureViewController(std::function<void()> report) : report_(std::move(report)) {
    modalPresentationStyle = platform::ui::UIModalPresentationStyle::fullScreen;
  }
  void viewDidAppear(bool animated) override;

 private:
  void close();
  std::function<void()> report_;
};

}  // namespace talvex::internal

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_INTERNAL_UNAVAILABLE_CAPTURE_VIEW_CONTROLLER_H_
