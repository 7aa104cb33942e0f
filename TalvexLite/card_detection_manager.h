// Card detection: captures one side of a national-ID card.
//
//   auto manager = std::make_shared<CardDetectionManager>(delegate, CardSide::back);  // throws without a source
//   presenter->present(manager->startCardDetection(), true);
//
// The capture screen keeps the capture alive; the manager may be released right after the start.
// The delegate is held weakly and called on the capture queue (capture_queue.h): at most one
// cardDetectionSuccess per start. A picture that cannot be taken is shown on the capture screen,
// which stays open; a cancel is not reported (the presenter sees the screen close).
#ifndef TALVEXLITE_CARD_DETECTION_MANAGER_H_
#define TALVEXLITE_CARD_DETECTION_MANAGER_H_

#include <memory>

#include "TalvexLite/capture_source.h"
#include "platform/ui/view_controller.h"

namespace talvexlite {

struct CardDetectionSuccessModel {
  ImagePtr image;
};

class CardDetectionDelegate {
 public:
  virtual ~CardDetectionDelegate() = default;
  virtual void cardDetectionSuccess(const CardDetectionSuccessModel& with) = 0;
};

class CardDetectionManager {
 public:
  // Captures `side` of the card (the front when not given). Throws CaptureUnavailableError when no
  // capture source is set up (capture_source.h).
  explicit CardDetectionManager(std::shared_ptr<CardDetectionDelegate> delegate, CardSide side = CardSide::front);

  // A new capture screen for the caller to present.
  std::shared_ptr<platform::ui::UIViewController> startCardDetection();

 private:
  std::weak_ptr<CardDetectionDelegate> delegate_;
  std::shared_ptr<CaptureSource> source_;
  CardSide side_;
};

}  // namespace talvexlite

#endif  // TALVEXLITE_CARD_DETECTION_MANAGER_H_
