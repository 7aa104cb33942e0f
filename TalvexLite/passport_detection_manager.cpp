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
  std::optional<std::string> shoot() override {
    auto picture = source_->takePassportPicture();
    if (auto delegate = delegate_.lock()) {
      if (picture) {
        delegate->passportDetectionDidSucceed({*picture});
      } else {
        delegate->passportDetectionDidFail({picture.error()});
      }
    }
    return std::nullopt;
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
  if (!source_) throw CaptureUnavailableError();
}

std::shared_ptr<platform::ui::UIViewController> PassportDetectionManager::startPassportDetection() {
  return std::make_shared<CaptureViewController>(std::make_shared<PassportCapture>(delegate_, source_));
}

}  // namespace talvexlite
