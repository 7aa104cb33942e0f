// The face pre-scan screen: the first screen of the smile-liveness step, which explains the face
// capture before the scanner starts. Scene "FaceRecognitionPrescanViewController" of the
// storyboard "FaceRegonitionStoryboard".
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_RECOGNITION_PRESCAN_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_RECOGNITION_PRESCAN_VIEW_CONTROLLER_H_

#include "TalvexFramework/uikit/base/base_view_controller.h"

namespace talvex {

class FaceRecognitionPrescanViewController : public BaseViewController {
 public:
  FaceRecognitionPrescanViewController() = default;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_RECOGNITION_PRESCAN_VIEW_CONTROLLER_H_
