// The motion of the one-time-code field: the animation of the slot that received a new character,
// and the pulse of every slot when the code is complete.
// Thread contract: main queue only. Completions and queued blocks hold the slots weakly.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_OTP_OTP_ANIMATIONS_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_OTP_OTP_ANIMATIONS_H_

#include <cstddef>
#include <memory>
#include <vector>

#include "TalvexFramework/uikit/controls/otp/vadad_otp_animation_types.h"
#include "platform/ui/label.h"

namespace talvex::internal {

using OTPSlots = std::vector<std::shared_ptr<platform::ui::UILabel>>;

// Plays `type` on slots[index] (`expand` also moves the other slots). Out-of-range indexes do nothing.
void animateNewDigit(const OTPSlots& slots, std::size_t index, VadadOTPAnimationTypes type);

// Queues one block per slot on the main queue; each pulses its slot (scale 0.7, 1.2, identity,
// 0.1 s each) if `owner` and the slot still exist when it runs.
void pulseSlots(std::weak_ptr<const void> owner, const OTPSlots& slots);

}  // namespace talvex::internal

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_OTP_OTP_ANIMATIONS_H_
