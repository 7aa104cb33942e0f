// How a screen presents a capture screen and learns that it closed.
//
//   capture_.present(*this, TalvexLiteDocumentScanner::shared().startScan(DocumentType::Front),
//                    [weak](bool reported) { if (!reported) ... remove the loader and blur ... });
//   // in documentScanSucceeded / documentScanFailed (capture queue): capture_.markReported();
//   // before a push that follows a capture: capture_.afterClose([weak] { ... push ... });
//
// The capture screen closes itself after its report, so the report always comes first; a close
// without one is a cancel.
// Thread contract: markReported() from any thread; everything else on the main queue.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_CAPTURE_PRESENTATION_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_CAPTURE_PRESENTATION_H_

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/ui/view_controller.h"

namespace talvex {

class CapturePresentation {
 public:
  // Presents `capture` (animated) from `presenter`; `onClosed` runs on the main queue once it has
  // closed, with whether a report came since this presentation.
  void present(platform::ui::UIViewController& presenter,
               const std::shared_ptr<platform::ui::UIViewController>& capture,
               std::function<void(bool reported)> onClosed);
  void markReported() {
    std::lock_guard lock(*mutex_);
    state_->reported = true;
  }
  // True from present() until the close has finished.
  bool isOpen() const {
    std::lock_guard lock(*mutex_);
    return state_->open;
  }
  // Runs `work` now when no capture screen is open, else once it has closed (after onClosed).
  void afterClose(std::function<void()> work);

 private:
  struct State {
    std::atomic<bool> reported{false};
    bool open = false;
    std::vector<std::function<void()>> pending;
  };
  // Guards the pointer: markReported() reads it on the capture queue.
  std::shared_ptr<std::mutex> mutex_ = std::make_shared<std::mutex>();
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_CAPTURE_PRESENTATION_H_
