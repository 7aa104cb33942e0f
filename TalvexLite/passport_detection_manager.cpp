/*
 * Each start wraps the manager's capture source and weak delegate in a new PassportCapture shown
 * by a CaptureViewController. Its take() takes the picture at once and returns a Report that
 * delivers success or failure later, while cancel() reports straight away.
 */
#include "TalvexLite/passport_detection_manager.h"

#include <utility>

#include "TalvexLite/capture_view_controller.h"

namespace talvexlite {
namespace {

class PassportCapture final : public internal::Capture {
 public:
  PassportCapture(std::weak_ptr<PassportDetectionDelegate> delegate, std::shared_ptr<CaptureSource> source)
      : delegate_(std::move(delegate)), source_(std::move(source)) {}

 protected:
  std::expected<Report, std::string> take() override {
    // The picture is taken here, when take() runs; the lambda only carries it and the weak
    // delegate, so a delegate released before the report runs hears nothing.
    return [delegate = delegate_, picture = source_->takePassportPicture()] {
      auto receiver = delegate.lock();
      if (!receiver) return;
      if (picture) {
        receiver->passportDetectionDidSucceed({*picture});
      } else {
        receiver->passportDetectionDidFail({picture.error()});
      }
    };
  }
  void cancel() override {
    if (auto delegate = delegate_.lock()) delegate->passportDetectionDidCancel();
  }

 private:
  std::weak_ptr<PassportDetectionDelegate> delegate_;
  std::shared_ptr<CaptureSource> source_;
};

}  // namespace

PassportDetectionManager::PassportDetectionManager(std::shared_ptr<PassportDetectionDelegate> delegate)
    : delegate_(delegate), source_(captureSource()) {
  // Checked once here, so take() can call source_ with no null check.
  if (!source_) throw CaptureUnavailableError();
}

std::shared_ptr<platform::ui::UIViewController> PassportDetectionManager::startPassportDetection() {
  return std::make_shared<CaptureViewController>(std::make_shared<PassportCapture>(delegate_, source_));
}

}  // namespace talvexlite
