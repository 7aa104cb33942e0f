/*
 * Plays the one-time-code slot animations. animateNewDigit picks, by type, a transition, an alpha
 * fade, a layer keyframe shake or a chained transform sequence, and pulseSlots queues a scale
 * pulse for each slot. Transform sequences run through chainTransforms, which starts each step
 * from the previous step's completion, and the completions reach the slots through weak pointers.
 */
#include "TalvexFramework/uikit/controls/otp/otp_animations.h"

#include <numbers>

#include "platform/dispatch/dispatch_queue.h"

namespace talvex::internal {

namespace ui = platform::ui;
using ui::CGAffineTransform;

namespace {

constexpr double kTransitionDuration = 0.3;
constexpr double kStepDuration = 0.1;

void transition(const std::shared_ptr<ui::UILabel>& slot, unsigned option) {
  ui::UIView::transition(slot, kTransitionDuration, option | ui::curveEaseInOut, nullptr);
}

// Animates the slot's transform through `steps`, one after the other, 0.1 s each.
void chainTransforms(std::weak_ptr<ui::UILabel> weak, std::vector<CGAffineTransform> steps, std::size_t at = 0) {
  // Stops when the slot is gone or every step has run. Each step sets the transform outright
  // instead of composing it, so for rotate the half turn replaces the 0.5 scale, and identity ends
  // at the original size after 0.3 s.
  auto slot = weak.lock();
  if (!slot || at >= steps.size()) return;
  const auto target = steps[at];
  ui::UIView::animate(
      kStepDuration, 0, ui::curveEaseInOut, [&slot, target] { slot->transform = target; },
      [weak, steps = std::move(steps), at](bool) mutable { chainTransforms(weak, std::move(steps), at + 1); });
}

void expand(const OTPSlots& slots, std::size_t index) {
  // The weak copies let the completion reshow every slot without keeping any alive. Each of the
  // other slots' completions reshows all of them, so six slots schedule that reshow five times.
  std::vector<std::weak_ptr<ui::UILabel>> all(slots.begin(), slots.end());
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (i == index) continue;
    const auto& other = slots[i];
    ui::UIView::animate(
        kTransitionDuration, 0, ui::curveEaseInOut, [&other] { other->setHidden(true); },
        [all](bool) {
          ui::UIView::animate(kTransitionDuration, 0, ui::curveEaseInOut, [&all] {
            for (const auto& weak : all) {
              if (auto slot = weak.lock()) slot->setHidden(false);
            }
          });
        });
  }
}

}  // namespace

void animateNewDigit(const OTPSlots& slots, std::size_t index, VadadOTPAnimationTypes type) {
  if (index >= slots.size()) return;
  const auto& slot = slots[index];
  using T = VadadOTPAnimationTypes;
  switch (type) {
    case T::flipFromRight:
      transition(slot, ui::transitionFlipFromRight);
      break;
    case T::flipFromLeft:
      transition(slot, ui::transitionFlipFromLeft);
      break;
    case T::crossDissolve:
      transition(slot, ui::transitionCrossDissolve);
      break;
    case T::curlDown:
      transition(slot, ui::transitionCurlDown);
      break;
    case T::curlUp:
      transition(slot, ui::transitionCurlUp);
      break;
    case T::flash: {
      slot->alpha = 0;
      std::weak_ptr<ui::UILabel> weak = slot;
      ui::UIView::animate(kStepDuration, 0, ui::curveEaseInOut, [weak] {
        if (auto s = weak.lock()) s->alpha = 1;
      });
      break;
    }
    case T::shake: {
      ui::CAKeyframeAnimation shake;
      shake.keyPath = "transform.translation.x";
      shake.values = {2, -2};
      shake.repeatCount = 2;
      shake.autoreverses = true;
      // 0.1 divided by the repeat count of 2 gives 0.05 s per cycle.
      shake.duration = 0.1 / shake.repeatCount;
      slot->layer().add(shake, "shake");
      break;
    }
    case T::rotate:
      chainTransforms(slot, {CGAffineTransform::scale(0.5, 0.5), CGAffineTransform::rotation(std::numbers::pi),
                             CGAffineTransform::identity()});
      break;
    case T::expand:
      expand(slots, index);
      break;
    case T::none:
      break;
  }
}

void pulseSlots(std::weak_ptr<const void> owner, const OTPSlots& slots) {
  for (const auto& slot : slots) {
    std::weak_ptr<ui::UILabel> weak = slot;
    // Queued rather than run at once, so the pulse starts on a later main-queue turn, after the
    // caller's current text handling; an expired owner skips the pulse.
    platform::dispatch::DispatchQueue::main()->async([owner, weak] {
      if (owner.expired()) return;
      chainTransforms(weak, {CGAffineTransform::scale(0.7, 0.7), CGAffineTransform::scale(1.2, 1.2),
                             CGAffineTransform::identity()});
    });
  }
}

}  // namespace talvex::internal
