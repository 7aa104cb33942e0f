/*
 * Card detection: the manager resolves the capture source once, and each start wraps a new
 * CardCapture for the chosen side in a new capture screen. On the capture queue the capture takes
 * that side's picture and either hands the delegate the image or returns the failure key for the
 * screen to show.
 */
#include "TalvexLite/card_detection_manager.h"

#include <utility>

#include "TalvexLite/capture_view_controller.h"

namespace talvexlite {
namespace {

class CardCapture final : public internal::Capture {
 public:
  CardCapture(std::weak_ptr<CardDetectionDelegate> delegate, std::shared_ptr<CaptureSource> source, CardSide side)
      : delegate_(std::move(delegate)), source_(std::move(source)), side_(side) {}

 protected:
  std::expected<Report, std::string> take() override {
    auto picture = source_->takeCardPicture(side_);
    if (!picture) return std::unexpected(picture.error());
    // The delegate is locked only when the report runs; if it has been released, nothing is
    // called.
    return [delegate = delegate_, image = *picture] {
      if (auto receiver = delegate.lock()) receiver->cardDetectionSuccess({image});
    };
  }
  // A cancel is not reported to the delegate.
  void cancel() override {}

 private:
  std::weak_ptr<CardDetectionDelegate> delegate_;
  std::shared_ptr<CaptureSource> source_;
  CardSide side_;
};

}  // namespace

// The source is fixed here, so a later setCaptureSource does not change this manager's captures.
CardDetectionManager::CardDetectionManager(std::shared_ptr<CardDetectionDelegate> delegate, CardSide side)
    : delegate_(delegate), source_(captureSource()), side_(side) {
  if (!source_) throw CaptureUnavailableError();
}

std::shared_ptr<platform::ui::UIViewController> CardDetectionManager::startCardDetection() {
  return std::make_shared<CaptureViewController>(std::make_shared<CardCapture>(delegate_, source_, side_));
}

}  // namespace talvexlite
