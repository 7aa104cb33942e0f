/*
 * Face detection works like card detection: each start wraps a FaceCapture in a new capture
 * screen. Unlike the card capture, take() never returns a failure key. Both outcomes are packed
 * into the report, so the delegate hears of success or failure and the screen closes in either
 * case.
 */
#include "TalvexLite/face_detection_manager.h"

#include <utility>

#include "TalvexLite/capture_view_controller.h"

namespace talvexlite {
namespace {

class FaceCapture final : public internal::Capture {
 public:
  FaceCapture(std::weak_ptr<FaceDetectionDelegate> delegate, std::shared_ptr<CaptureSource> source, bool smile)
      : delegate_(std::move(delegate)), source_(std::move(source)), smile_(smile) {}

 protected:
  std::expected<Report, std::string> take() override {
    // takeFacePictures is called in the capture list, so it runs on the capture queue during
    // take() and not when the report runs.
    return [delegate = delegate_, pictures = source_->takeFacePictures(), smile = smile_] {
      auto receiver = delegate.lock();
      if (!receiver) return;
      if (pictures) {
        // Without smile liveness the smile picture is dropped, even when the source has one.
        receiver->faceDectionSucceed({pictures->naturalImage, smile ? pictures->smileImage : nullptr,
                                      pictures->livenessVideo, pictures->livenessScore});
      } else {
        receiver->faceDetectionFail({pictures.error()});
      }
    };
  }
  void cancel() override {}

 private:
  std::weak_ptr<FaceDetectionDelegate> delegate_;
  std::shared_ptr<CaptureSource> source_;
  bool smile_;
};

}  // namespace

FaceDetectionManager::FaceDetectionManager(std::shared_ptr<FaceDetectionDelegate> delegate, bool withSmileLiveness)
    : delegate_(delegate), source_(captureSource()), withSmileLiveness_(withSmileLiveness) {
  if (!source_) throw CaptureUnavailableError();
}

std::shared_ptr<platform::ui::UIViewController> FaceDetectionManager::startFaceDetection() {
  return std::make_shared<CaptureViewController>(std::make_shared<FaceCapture>(delegate_, source_, withSmileLiveness_));
}

}  // namespace talvexlite
