// VadadOTPField: the one-time-code input. A text field that hides its own text and cursor and shows
// the code as a row of slots, one character per slot, filled left to right (also in right-to-left
// languages). Public: a host may create and configure one; the framework makes its own through
// makeOtpField().
//
// Set the appearance properties, then call build(); until then it is a plain text field. The field
// never holds more characters than it has slots: a character typed into a full field is refused,
// and a paste or automatic entry longer than the slots left is refused whole, with the error
// haptic; nothing of it is kept, and the text, the slots and the delegate stay as they were. After
// every change that fits it redraws the slots and tells `otpDelegete`:
// didEnterLastDigit(otp) then fieldIsVerified(true) when every slot is filled, else
// fieldIsVerified(false).
//
//   auto field = std::make_shared<VadadOTPField>();
//   field->slotCount = 4;
//   field->build();
//   field->otpDelegete = screen;
//
// Thread contract: main queue only. Animations and the last-digit pulse hold the field and its
// slots weakly: once the field is gone they change nothing.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_OTP_VADAD_OTP_FIELD_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_OTP_VADAD_OTP_FIELD_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TalvexFramework/uikit/controls/otp/vadad_otp_animation_types.h"
#include "TalvexFramework/uikit/controls/otp/vadad_otp_field_delegete.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/label.h"
#include "platform/ui/stack_view.h"
#include "platform/ui/text_field.h"

namespace talvex {

enum class OTPEditingStatus { Begain, Ended };

class VadadOTPField final : public platform::ui::UITextField, public platform::ui::UITextFieldDelegate {
 public:
  using CGFloat = platform::ui::CGFloat;
  using UIColor = platform::ui::UIColor;
  using UIFont = platform::ui::UIFont;

  explicit VadadOTPField(platform::ui::CGRect frame = {});

  // Read by build() only.
  CGFloat spacing = 10;
  unsigned slotCount = 6;  // 1 to 6
  CGFloat slotCornerRaduis = 12;
  // Read at every redraw (the placeholder and its font also by build()).
  std::string slotPlaceHolder;
  UIFont slotFontType = UIFont::boldSystemFont(20);
  UIFont slotPlaceHolderFontType = UIFont::boldSystemFont(20);
  UIColor filledSlotTextColor = UIColor::white();
  UIColor emptySlotTextColor = UIColor::black();
  UIColor emptySlotBackgroundColor{0.92849946, 0.9486981, 0.9633804, 1};
  UIColor filledSlotBackgroundColor{0.8820366, 0.2677073, 0.31893575, 1};
  bool isBorderEnabled = false;
  CGFloat filledSlotBorderWidth = 1;
  UIColor filledSlotBorderColor = UIColor::black();
  CGFloat emptySlotBorderWidth = 0;
  UIColor emptySlotBorderColor = UIColor::black();
  // Medium impacts at every redraw, one per slot; the error notification for over-long input.
  bool isVibrateEnabled = true;
  bool isAnimationEnabledOnLastDigit = false;
  VadadOTPAnimationTypes animationType = VadadOTPAnimationTypes::none;
  // Underlines (read by build()): a primary-coloured bar under each slot, 4 points high.
  bool enableUnderLineViews = false;
  CGFloat underlineViewWidthMultiplier = 0.7;
  // Kept for the public shape; the underlines stay 4 points high whatever it holds.
  CGFloat underlineViewHeight = 0.7;
  CGFloat underlineViewBottomSpace = 5;
  // True while every slot holds a character; rewritten at every change.
  bool isFieldVerified = false;
  std::weak_ptr<VadadOTPFieldDelegete> otpDelegete;
  // Told when editing begins and ends.
  std::function<void(OTPEditingStatus)> editingStatus;

  // Builds the slots once. A slot count of 0 or above 6 prints a message and builds nothing, so a
  // later call with a valid count still builds; a second call after success does nothing.
  void build();
  bool isConfigured() const { return isConfigured_; }
  // Empties the field and redraws it (fieldIsVerified(false) follows).
  void clearAllSlotDigits();
  // Redraws the slots from the text and notifies the delegate (the editing-changed action).
  void textDidChange();

  // The slot labels (index = tag) and the underlines, in slot order; empty before build().
  const std::vector<std::shared_ptr<platform::ui::UILabel>>& digitsLabels() const { return digitsLabels_; }
  const std::vector<std::shared_ptr<platform::ui::UIView>>& underLineViews() const { return underLineViews_; }
  std::shared_ptr<platform::ui::UIStackView> stackView() const { return stackView_; }
  std::shared_ptr<platform::ui::UITapGestureRecognizer> tapRecognizer() const { return tapRecognizer_; }

  // UITextFieldDelegate: the input filter and the editing status.
  bool shouldChangeCharactersIn(platform::ui::UITextField& field, platform::ui::NSRange range,
                                const std::string& replacementString) override;
  void textFieldDidBeginEditing(platform::ui::UITextField& field) override;
  void textFieldDidEndEditing(platform::ui::UITextField& field) override;

 private:
  void drawSlot(platform::ui::UILabel& slot, const std::string* character) const;
  void errorHaptic() const;

  std::string currentText_;
  bool isConfigured_ = false;
  std::vector<std::shared_ptr<platform::ui::UILabel>> digitsLabels_;
  std::vector<std::shared_ptr<platform::ui::UIView>> underLineViews_;
  std::shared_ptr<platform::ui::UITapGestureRecognizer> tapRecognizer_;
  std::shared_ptr<platform::ui::UIStackView> stackView_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_OTP_VADAD_OTP_FIELD_H_
