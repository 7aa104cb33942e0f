// The record of UIView's animation calls (view.h): the animation block's changes apply at once, the call is
// recorded (kind, duration, delay, options), and the completion runs on the main queue with
// `finished` true once delay + duration have passed on the main clock.
// Thread contract: main queue only.
#ifndef PLATFORM_UI_ANIMATION_H_
#define PLATFORM_UI_ANIMATION_H_

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::ui {

class UIView;

// UIView.AnimationOptions as bits.
enum UIViewAnimationOptions : unsigned {
  animationOptionsNone = 0,
  allowUserInteraction = 1u << 1,
  beginFromCurrentState = 1u << 2,
  repeatAnimation = 1u << 3,
  autoreverse = 1u << 4,
  showHideTransitionViews = 1u << 8,
  curveEaseInOut = 0,
  curveEaseIn = 1u << 16,
  curveEaseOut = 2u << 16,
  curveLinear = 3u << 16,
  transitionFlipFromLeft = 1u << 20,
  transitionFlipFromRight = 2u << 20,
  transitionCurlUp = 3u << 20,
  transitionCurlDown = 4u << 20,
  transitionCrossDissolve = 5u << 20,
  transitionFlipFromTop = 6u << 20,
  transitionFlipFromBottom = 7u << 20,
};

struct RecordedAnimation {
  enum class Kind { animate, spring, transition };
  Kind kind = Kind::animate;
  double duration = 0;
  double delay = 0;
  unsigned options = 0;
  std::optional<double> springDamping{};
  std::optional<double> initialSpringVelocity{};
  // The view a transition ran on (the container, or the view shown).
  std::weak_ptr<UIView> view{};
};

using AnimationCompletion = std::function<void(bool finished)>;

// The log of animations (UIView::animate and transition record here).
struct AnimationLog {
  // What was animated since the last reset, oldest first.
  static const std::vector<RecordedAnimation>& recorded();
  static void reset();
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_ANIMATION_H_
