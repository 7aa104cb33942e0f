// The one wrapper over the capture framework's face scanner with smile liveness.
//
//   auto& scanner = TalvexLiteSmileLivenessScanner::shared();
//   scanner.setDelegate(self);
//   present(scanner.startScan(), true);
//
// It stores the natural face as "faceImage.png" and the smile as "smileLivenessImage.png" and
// reports the face's location, the liveness video's location, the liveness score and 0.0 as the
// natural score. A capture whose pictures cannot both be stored, or that brings no smile, reports
// "faceNotReal" (never an earlier capture's files). When the capture framework cannot start, the
// failure "somethingWentWrong" is reported and the returned screen closes itself once shown.
//
// Thread contract: as talvex_lite_document_scanner.h.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_TALVEX_LITE_SMILE_LIVENESS_SCANNER_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_TALVEX_LITE_SMILE_LIVENESS_SCANNER_H_

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "TalvexFramework/steps/documents_face/capture/scanner_protocols.h"
#include "TalvexLite/face_detection_manager.h"
#include "platform/ui/view_controller.h"

namespace talvex {

class TalvexLiteSmileLivenessScanner final : public talvexlite::FaceDetectionDelegate,
                                             public std::enable_shared_from_this<TalvexLiteSmileLivenessScanner> {
 public:
  static TalvexLiteSmileLivenessScanner& shared();

  std::shared_ptr<platform::ui::UIViewController> startScan();

  void setDelegate(std::shared_ptr<FaceScannerProtocol> delegate);
  std::shared_ptr<FaceScannerProtocol> delegate() const;
  std::optional<std::string> faceImagePath() const;
  std::optional<std::string> smileLivenessPath() const;

  void faceDectionSucceed(const talvexlite::FaceDetectionSuccessModel& with) override;
  void faceDetectionFail(const talvexlite::FaceDetectionErrorModel& withError) override;

 private:
  TalvexLiteSmileLivenessScanner() = default;

  mutable std::mutex mutex_;
  std::shared_ptr<FaceScannerProtocol> delegate_;
  std::optional<std::string> faceImagePath_;
  std::optional<std::string> smileLivenessPath_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_TALVEX_LITE_SMILE_LIVENESS_SCANNER_H_
