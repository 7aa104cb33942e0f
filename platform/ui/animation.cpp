/*
 * Carries out UIView's animation calls without animating. The block runs at once, each call
 * appends a RecordedAnimation to a process-wide log, and the completion is queued on the main
 * queue after delay plus duration. The log lives in a function-local static that AnimationLog
 * reads and clears.
 */
#include "platform/ui/animation.h"

#include <algorithm>

#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/view.h"

namespace platform::ui {
namespace {

std::vector<RecordedAnimation>& log() {
  static std::vector<RecordedAnimation> entries;
  return entries;
}

void record(RecordedAnimation entry, AnimationCompletion completion) {
  // Negative parts count as zero: a delay of -1 with a duration of 0.3 gives 0.3 seconds.
  const double total = std::max(0.0, entry.delay) + std::max(0.0, entry.duration);
  log().push_back(std::move(entry));
  if (!completion) return;
  // finished is always true, since nothing here cancels a recorded animation.
  dispatch::DispatchQueue::main()->asyncAfter(dispatch::timeInterval(total),
                                              [completion = std::move(completion)] { completion(true); });
}

}  // namespace

void UIView::animate(double duration, double delay, unsigned options, const std::function<void()>& animations,
                     AnimationCompletion completion) {
  dispatch::assertOnMainQueue();
  if (animations) animations();
  record({RecordedAnimation::Kind::animate, duration, delay, options}, std::move(completion));
}

void UIView::animate(double duration, double delay, double damping, double velocity, unsigned options,
                     const std::function<void()>& animations, AnimationCompletion completion) {
  dispatch::assertOnMainQueue();
  if (animations) animations();
  record({RecordedAnimation::Kind::spring, duration, delay, options, damping, velocity}, std::move(completion));
}

void UIView::transition(const std::shared_ptr<UIView>& with, double duration, unsigned options,
                        const std::function<void()>& animations, AnimationCompletion completion) {
  dispatch::assertOnMainQueue();
  if (animations) animations();
  record({RecordedAnimation::Kind::transition, duration, 0, options, {}, {}, with}, std::move(completion));
}

void UIView::transition(const std::shared_ptr<UIView>& from, const std::shared_ptr<UIView>& to, double duration,
                        unsigned options, AnimationCompletion completion) {
  dispatch::assertOnMainQueue();
  if (from && to) {
    // With this flag both views stay in place and only swap visibility; otherwise to takes from's
    // slot in its parent.
    if (options & showHideTransitionViews) {
      from->setHidden(true);
      to->setHidden(false);
    } else if (auto parent = from->superview()) {
      const auto& siblings = parent->subviews();
      // For siblings [a, from, b] the index is 1; inserting gives [a, to, from, b], and removing
      // from then leaves [a, to, b].
      const auto index = static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), from) - siblings.begin());
      parent->insertSubview(to, index);
      from->removeFromSuperview();
    }
  }
  // The transition is recorded even when a view is null or from has no parent and nothing changed.
  record({RecordedAnimation::Kind::transition, duration, 0, options, {}, {}, to}, std::move(completion));
}

const std::vector<RecordedAnimation>& AnimationLog::recorded() { return log(); }

void AnimationLog::reset() { log().clear(); }

}  // namespace platform::ui
