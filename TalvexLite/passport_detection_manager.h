// Passport detection: captures the photo page of a passport.
//
// As card_detection_manager.h, except that every outcome is reported: success, failure (a picture
// that cannot be taken; the capture screen then closes) or cancel (the screen closed without a
// report). The delegate is held weakly and called on the capture queue, once per start.
#ifndef TALVEXLITE_PASSPORT_DETECTION_MANAGER_H_
#define TALVEXLITE_PASSPORT_DETECTION_MANAGER_H_

#include <memory>
#include <string>

#include "TalvexLite/capture_source.h"
#include "platform/ui/view_controller.h"

namespace talvexlite {

struct PassportDetectionSuccessModel {
  ImagePtr image;
};

struct PassportDetectionErrorModel {
  // The text key of the failure.
  std::string message;
};

class PassportDetectionDelegate {
 public:
  virtual ~PassportDetectionDelegate() = default;
  virtual void passportDetectionDidSucceed(const PassportDetectionSuccessModel& with) = 0;
  virtual void passportDetectionDidFail(const PassportDetectionErrorModel& withError) = 0;
  virtual void passportDetectionDidCancel() = 0;
};

class PassportDetectionManager {
 public:
  // Throws CaptureUnavailableError when no capture source is set up.
  explicit PassportDetectionManager(std::shared_ptr<PassportDetectionDelegate> delegate);

  // A new capture screen for the caller to present (never null in this stand-in).
  std::shared_ptr<platform::ui::UIViewController> startPassportDetection();

 private:
  std::weak_ptr<PassportDetectionDelegate> delegate_;
  std::shared_ptr<CaptureSource> source_;
};

}  // namespace talvexlite

#endif  // TALVEXLITE_PASSPORT_DETECTION_MANAGER_H_
