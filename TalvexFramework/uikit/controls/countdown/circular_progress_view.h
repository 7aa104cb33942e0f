// CircularProgressView: the ring of the resend countdown. A track circle with an arc above it that
// grows clockwise from the top, and a one-second timer that counts the remaining seconds down and
// reports each to the delegate.
//
// The geometry is taken from the frame the ring is created with and is not recomputed later.
// Thread contract: main queue only; the timer fires on the main run loop. The timer holds the ring
// weakly and the ring its delegate weakly: a ring that is gone stops its timer at the next tick,
// and releasing the ring stops it at once.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_COUNTDOWN_CIRCULAR_PROGRESS_VIEW_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_COUNTDOWN_CIRCULAR_PROGRESS_VIEW_H_

#include <memory>
#include <string>

#include "platform/dispatch/timer.h"
#include "platform/ui/layer.h"
#include "platform/ui/view.h"

namespace talvex {

class CircularProgressViewDelegate {
 public:
  virtual ~CircularProgressViewDelegate() = default;
  // The remaining whole seconds, as decimal text ("59" ... "0").
  virtual void progressUpdated(const std::string& seconds) = 0;
};

class CircularProgressView : public platform::ui::UIView {
 public:
  // Lays out the track (stroke end 1) and then the arc (stroke end 0) for `frame`.
  explicit CircularProgressView(platform::ui::CGRect frame = {});
  ~CircularProgressView() override;

  const std::shared_ptr<platform::ui::CAShapeLayer> progressLayer = std::make_shared<platform::ui::CAShapeLayer>();
  const std::shared_ptr<platform::ui::CAShapeLayer> tracklayer = std::make_shared<platform::ui::CAShapeLayer>();
  std::weak_ptr<CircularProgressViewDelegate> progressDelegate;
  // Remaining whole seconds.
  int duration = 0;
  std::shared_ptr<platform::dispatch::Timer> timer;
  platform::ui::UIColor setProgressColor{1, 0, 0, 1};
  platform::ui::UIColor setTrackColor = platform::ui::UIColor::white();

  // Animates the arc's stroke end from 0 to `toValue` over `duration` seconds (linear, key
  // "animateCircle", replacing a running one), leaves it at `toValue`, and (re)starts the
  // one-second timer from `duration` whole seconds; a timer still running is stopped first.
  void startProgress(double duration, float toValue);
  // One tick: at 0 the timer stops; otherwise one second less is reported to the delegate.
  void timerFired();

 private:
  void addCircle(platform::ui::CAShapeLayer& layer, platform::ui::CGFloat strokeEnd);
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_COUNTDOWN_CIRCULAR_PROGRESS_VIEW_H_
