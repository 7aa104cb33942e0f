// The animation a one-time-code field plays on the slot that receives a new character.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_OTP_VADAD_OTP_ANIMATION_TYPES_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_OTP_VADAD_OTP_ANIMATION_TYPES_H_

namespace talvex {

enum class VadadOTPAnimationTypes {
  flipFromRight,  // flip transition from the right, 0.3 s
  flipFromLeft,   // flip transition from the left, 0.3 s
  flash,          // alpha to 0 at once, back to 1 over 0.1 s
  shake,          // "transform.translation.x" keyframes 2, -2 under the layer key "shake"
  rotate,         // scale 0.5, then a half turn, then identity, 0.1 s each
  expand,         // the other slots hide for 0.3 s, then every slot shows again over 0.3 s
  crossDissolve,  // cross-dissolve transition, 0.3 s
  curlDown,       // curl-down transition, 0.3 s
  curlUp,         // curl-up transition, 0.3 s
  none,
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_OTP_VADAD_OTP_ANIMATION_TYPES_H_
