/*
 * Draws a countdown ring from two shape layers made for the construction frame, with the arc drawn
 * above the track. startProgress() animates the arc and starts a repeating one-second timer; each
 * tick calls timerFired(), which counts duration down and reports it to the weakly held delegate.
 */
#include "TalvexFramework/uikit/controls/countdown/circular_progress_view.h"

#include <chrono>
#include <numbers>

#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

namespace ui = platform::ui;

// The track is added first, so the arc layer added after it is drawn on top.
CircularProgressView::CircularProgressView(ui::CGRect frame) : UIView(frame) {
  addCircle(*tracklayer, 1);
  addCircle(*progressLayer, 0);
}

CircularProgressView::~CircularProgressView() {
  if (timer) timer->invalidate();
}

void CircularProgressView::addCircle(ui::CAShapeLayer& shape, ui::CGFloat strokeEnd) {
  const auto size = frame().size;
  backgroundColor = ui::UIColor::clear();
  layer().cornerRadius = size.width / 2;
  constexpr double pi = std::numbers::pi;
  shape.path =
      ui::UIBezierPath::arcCenter({size.width / 2, size.height / 2}, (size.width - 1.5) / 2, -pi / 2, 3 * pi / 2, true);
  shape.fillColor = ui::UIColor::clear();
  shape.strokeColor = setProgressColor;
  shape.lineWidth = 4;
  shape.strokeEnd = strokeEnd;
  layer().addSublayer(std::static_pointer_cast<ui::CALayer>(shape.shared_from_this()));
}

void CircularProgressView::startProgress(double seconds, float toValue) {
  platform::dispatch::assertOnMainQueue();
  ui::CABasicAnimation animation;
  animation.keyPath = "strokeEnd";
  animation.duration = seconds;
  animation.fromValue = 0;
  animation.toValue = toValue;
  animation.timingFunction = ui::CAMediaTimingFunctionName::linear;
  // Only whole seconds are counted: 2.9 seconds becomes 2 ticks.
  duration = static_cast<int>(seconds);
  // Setting the model value keeps the arc at toValue once the animation ends instead of snapping
  // back to 0.
  progressLayer->strokeEnd = toValue;
  progressLayer->add(animation, "animateCircle");

  if (timer) timer->invalidate();
  std::weak_ptr<CircularProgressView> weak = sharedAs<CircularProgressView>();
  timer = platform::dispatch::Timer::scheduledTimer(std::chrono::seconds(1), true,
                                                    [weak](platform::dispatch::Timer& fired) {
                                                      auto ring = weak.lock();
                                                      if (!ring) return fired.invalidate();
                                                      ring->timerFired();
                                                    });
}

void CircularProgressView::timerFired() {
  // Starting from 60, ticks 1 to 60 report "59" to "0"; tick 61 finds 0 and stops the timer
  // without reporting.
  if (duration == 0) {
    if (timer) timer->invalidate();
    return;
  }
  --duration;
  if (auto listener = progressDelegate.lock()) listener->progressUpdated(std::to_string(duration));
}

}  // namespace talvex
