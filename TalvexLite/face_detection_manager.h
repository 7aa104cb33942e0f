// Face detection with smile liveness: captures a natural face, a smile, a liveness score and a
// liveness video.
//
// As card_detection_manager.h, except that a failure is reported (faceDetectionFail; the capture
// screen then closes). A cancel is not reported. The delegate is held weakly and called on the
// capture queue, once per start. The success record's livenessVideo is the text of a file URL in the
// app's documents folder.
#ifndef TALVEXLITE_FACE_DETECTION_MANAGER_H_
#define TALVEXLITE_FACE_DETECTION_MANAGER_H_

#include <memory>
#include <string>

#include "TalvexLite/capture_source.h"
#include "platform/ui/view_controller.h"

namespace talvexlite {

struct FaceDetectionSuccessModel {
  ImagePtr naturalImage;
  // Null when no smile was captured.
  ImagePtr smileImage;
  std::string livenessVideo;
  double livnessScore = 0;
};

struct FaceDetectionErrorModel {
  // The text key of the failure.
  std::string message;
};

class FaceDetectionDelegate {
 public:
  virtual ~FaceDetectionDelegate() = default;
  virtual void faceDectionSucceed(const FaceDetectionSuccessModel& with) = 0;
  virtual void faceDetectionFail(const FaceDetectionErrorModel& withError) = 0;
};

class FaceDetectionManager {
 public:
  // Throws CaptureUnavailableError when no capture source is set up.
  FaceDetectionManager(std::shared_ptr<FaceDetectionDelegate> delegate, bool withSmileLiveness);

  std::shared_ptr<platform::ui::UIViewController> startFaceDetection();

  bool withSmileLiveness() const { return withSmileLiveness_; }

 private:
  std::weak_ptr<FaceDetectionDelegate> delegate_;
  std::shared_ptr<CaptureSource> source_;
  bool withSmileLiveness_;
};

}  // namespace talvexlite

#endif  // TALVEXLITE_FACE_DETECTION_MANAGER_H_
