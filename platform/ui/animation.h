// Stand-in for UIView's animation calls: the animation block's changes apply at once, the call is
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
  std::optional<double> springDamping;
  std::optional<double> initialSpringVelocity;
  // The view a transition ran on (the container, or the view shown).
  std::weak_ptr<UIView> view;
};

using AnimationCompletion = std::function<void(bool finished)>;

struct UIViewAnimation {
  // UIView.animate(withDuration:delay:options:animations:completion:).
  static void animate(double duration, double delay, unsigned options, const std::function<void()>& animations,
                      AnimationCompletion completion = nullptr);
  static void animate(double duration, const std::function<void()>& animations,
                      AnimationCompletion completion = nullptr) {
    animate(duration, 0, animationOptionsNone, animations, std::move(completion));
  }
  // The spring variant (usingSpringWithDamping:initialSpringVelocity:).
  static void animate(double duration, double delay, double usingSpringWithDamping, double initialSpringVelocity,
                      unsigned options, const std::function<void()>& animations,
                      AnimationCompletion completion = nullptr);
  // UIView.transition(with:duration:options:animations:completion:).
  static void transition(const std::shared_ptr<UIView>& with, double duration, unsigned options,
                         const std::function<void()>& animations, AnimationCompletion completion = nullptr);
  // UIView.transition(from:to:duration:options:completion:): `to` takes `from`'s place in its
  // superview, or, with showHideTransitionViews, `from` is hidden and `to` shown.
  static void transition(const std::shared_ptr<UIView>& from, const std::shared_ptr<UIView>& to, double duration,
                         unsigned options, AnimationCompletion completion = nullptr);

  // What was animated since the last reset, oldest first (tests).
  static const std::vector<RecordedAnimation>& recorded();
  static void resetRecorded();
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_ANIMATION_H_
