// What a one-time-code field tells its owner (VadadOTPFieldDelegete, spelled as the public
// interface has always spelled it).
// Thread contract: called on the main queue, from the field's text handling.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_OTP_VADAD_OTP_FIELD_DELEGETE_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_OTP_VADAD_OTP_FIELD_DELEGETE_H_

#include <string>

namespace talvex {

class VadadOTPFieldDelegete {
 public:
  virtual ~VadadOTPFieldDelegete() = default;
  // The whole code, after a change that filled the last slot (before fieldIsVerified(true)).
  virtual void didEnterLastDigit(const std::string& otp) = 0;
  // After every change that fits the slots: whether every slot now holds a character.
  virtual void fieldIsVerified(bool isVerified) = 0;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_OTP_VADAD_OTP_FIELD_DELEGETE_H_
