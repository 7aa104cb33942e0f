// The framework's one-time-code field in the house style: six slots without borders or backgrounds,
// each over a primary-coloured underline, digits in the regular font at size 20 in the primary
// colour, no per-digit animation, haptics on. Already built; the caller places it and sets
// itself as `otpDelegete`.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_OTP_MAKE_OTP_FIELD_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_OTP_MAKE_OTP_FIELD_H_

#include <memory>

#include "TalvexFramework/uikit/controls/otp/vadad_otp_field.h"

namespace talvex {

std::shared_ptr<VadadOTPField> makeOtpField();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_OTP_MAKE_OTP_FIELD_H_
