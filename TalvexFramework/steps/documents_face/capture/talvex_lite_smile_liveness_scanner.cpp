/*
 * Wraps the capture framework's face detection for the face step. startScan returns the detector's
 * screen. The success callback saves the natural and smile pictures as capture files, records both
 * locations under the mutex, and reports the natural picture with the liveness video and score to
 * the delegate.
 */
#include "TalvexFramework/steps/documents_face/capture/talvex_lite_smile_liveness_scanner.h"

#include <cstdio>

#include "TalvexFramework/steps/documents_face/capture/capture_files.h"
#include "TalvexFramework/steps/documents_face/capture/internal/unavailable_capture_view_controller.h"
#include "TalvexLite/capture_queue.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

TalvexLiteSmileLivenessScanner& TalvexLiteSmileLivenessScanner::shared() {
  // Lives for the whole process, as the document scanner.
  static auto* instance = new std::shared_ptr<TalvexLiteSmileLivenessScanner>(new TalvexLiteSmileLivenessScanner());
  return **instance;
}

void TalvexLiteSmileLivenessScanner::setDelegate(std::shared_ptr<FaceScannerProtocol> delegate) {
  std::lock_guard lock(mutex_);
  delegate_ = std::move(delegate);
}

std::shared_ptr<FaceScannerProtocol> TalvexLiteSmileLivenessScanner::delegate() const {
  std::lock_guard lock(mutex_);
  return delegate_;
}

std::optional<std::string> TalvexLiteSmileLivenessScanner::faceImagePath() const {
  std::lock_guard lock(mutex_);
  return faceImagePath_;
}

std::optional<std::string> TalvexLiteSmileLivenessScanner::smileLivenessPath() const {
  std::lock_guard lock(mutex_);
  return smileLivenessPath_;
}

std::shared_ptr<platform::ui::UIViewController> TalvexLiteSmileLivenessScanner::startScan() {
  platform::dispatch::assertOnMainQueue();
  try {
    return talvexlite::FaceDetectionManager(shared_from_this(), true).startFaceDetection();
  } catch (const talvexlite::CaptureUnavailableError&) {
    std::printf("error\n");
    // The failure is sent on the capture queue, where the delegate's callbacks otherwise arrive,
    // rather than on the main queue that startScan runs on.
    talvexlite::captureQueue().async([delegate = delegate()] {
      if (delegate) delegate->faceScanFailed("somethingWentWrong");
    });
    return std::make_shared<internal::UnavailableCaptureViewController>();
  }
}

void TalvexLiteSmileLivenessScanner::faceDectionSucceed(const talvexlite::FaceDetectionSuccessModel& with) {
  auto receiver = delegate();
  std::optional<std::string> face;
  std::optional<std::string> smile;
  if (with.naturalImage && with.smileImage) {
    face = saveImage(*with.naturalImage, kFaceImageFile);
    // The smile picture is saved only after the natural one. A missing picture or a failed save is
    // reported as "faceNotReal", and no path is recorded.
    if (face) smile = saveImage(*with.smileImage, kSmileLivenessImageFile);
  }
  if (!face || !smile) {
    if (receiver) receiver->faceScanFailed("faceNotReal");
    return;
  }
  {
    // Both paths are replaced together under one lock, so a reader never sees one new path and one
    // old.
    std::lock_guard lock(mutex_);
    faceImagePath_ = face;
    smileLivenessPath_ = smile;
  }
  // Only the natural picture's location is reported; the smile picture's location is read through
  // smileLivenessPath.
  if (receiver) receiver->faceScanSucceeded(*face, with.livenessVideo, with.livnessScore, 0.0);
}

void TalvexLiteSmileLivenessScanner::faceDetectionFail(const talvexlite::FaceDetectionErrorModel&) {
  if (auto receiver = delegate()) receiver->faceScanFailed("faceNotReal");
}

}  // namespace talvex
