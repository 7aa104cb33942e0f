/*
 * Implements the slot-drawing one-time-code field. build() hides the field's own text and cursor,
 * makes the field its own text delegate and editing-changed target, and lays the slot labels in a
 * stack view over it. Input passes through shouldChangeCharactersIn, which rejects whatever would
 * overflow the slots. Each accepted change reaches textDidChange, which redraws every slot from
 * the text's graphemes, animates a newly added character and notifies otpDelegete. currentText_
 * holds the last text that textDidChange accepted, so growth can be told from deletion.
 */
#include "TalvexFramework/uikit/controls/otp/vadad_otp_field.h"

#include <cstdio>

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/uikit/controls/internal/style.h"
#include "TalvexFramework/uikit/controls/otp/otp_animations.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/foundation/unicode.h"
#include "platform/ui/feedback_generator.h"
#include "platform/ui/text_range.h"

namespace talvex {

namespace ui = platform::ui;
using platform::foundation::graphemeCount;
using platform::foundation::graphemes;

namespace {

constexpr unsigned kMaximumSlots = 6;
constexpr ui::CGFloat kUnderlineHeight = 4;

}  // namespace

VadadOTPField::VadadOTPField(ui::CGRect frame) : UITextField(frame) {}

void VadadOTPField::build() {
  platform::dispatch::assertOnMainQueue();
  if (isConfigured_) return;
  if (slotCount > kMaximumSlots) {
    std::fputs("VadadOTPField can't work with more than 6 slots.\n", stdout);
    return;
  }
  if (slotCount == 0) {
    std::fputs("VadadOTPField can't work without slots.\n", stdout);
    return;
  }
  isConfigured_ = true;

  setTintColor(ui::UIColor::clear());
  textColor = ui::UIColor::clear();
  backgroundColor = ui::UIColor::clear();
  keyboardType = ui::UIKeyboardType::numberPad;
  textContentType = ui::UITextContentType::oneTimeCode;
  auto self = std::static_pointer_cast<VadadOTPField>(shared_from_this());
  addTarget(self, &VadadOTPField::textDidChange, ui::editingChanged);
  // With the field as its own delegate, shouldChangeCharactersIn is the input filter; assigning
  // another delegate afterwards would remove it.
  delegate = std::static_pointer_cast<ui::UITextFieldDelegate>(self);

  stackView_ = std::make_shared<ui::UIStackView>();
  stackView_->axis = ui::NSLayoutConstraintAxis::horizontal;
  stackView_->alignment = ui::UIStackViewAlignment::fill;
  stackView_->distribution = ui::UIStackViewDistribution::fillEqually;
  stackView_->spacing = spacing;
  stackView_->translatesAutoresizingMaskIntoConstraints = false;
  for (unsigned i = 0; i < slotCount; ++i) {
    auto slot = std::make_shared<ui::UILabel>();
    slot->translatesAutoresizingMaskIntoConstraints = false;
    slot->textAlignment = ui::NSTextAlignment::center;
    slot->font = slotPlaceHolderFontType;
    slot->backgroundColor = emptySlotBackgroundColor;
    slot->layer().cornerRadius = slotCornerRaduis;
    slot->clipsToBounds = true;
    slot->isUserInteractionEnabled = true;
    slot->textColor = emptySlotTextColor;
    slot->text = slotPlaceHolder;
    // The tag is the slot's index, and each underline copies it, so a slot and its underline can
    // be matched by tag.
    slot->tag = static_cast<int>(i);
    if (isBorderEnabled) {
      slot->layer().borderWidth = emptySlotBorderWidth;
      slot->layer().borderColor = emptySlotBorderColor;
    }
    stackView_->addArrangedSubview(slot);
    digitsLabels_.push_back(slot);
  }
  // Slot i shows grapheme i of the text, so the forced direction keeps index 0 on the left.
  stackView_->semanticContentAttribute = ui::UISemanticContentAttribute::forceLeftToRight;

  addSubview(stackView_);
  tapRecognizer_ = std::make_shared<ui::UITapGestureRecognizer>();
  std::weak_ptr<VadadOTPField> weak = self;
  // Tapping anywhere on the field, the slots included, makes it first responder and brings up the
  // keyboard; the weak capture keeps the recognizer from owning the field.
  tapRecognizer_->addAction([weak] {
    if (auto field = weak.lock()) field->becomeFirstResponder();
  });
  addGestureRecognizer(tapRecognizer_);
  ui::NSLayoutConstraint::activate({
      stackView_->topAnchor().constraint(topAnchor()),
      stackView_->bottomAnchor().constraint(bottomAnchor()),
      stackView_->trailingAnchor().constraint(trailingAnchor()),
      stackView_->leadingAnchor().constraint(leadingAnchor()),
  });

  if (!enableUnderLineViews) return;
  for (const auto& slot : digitsLabels_) {
    auto underline = std::make_shared<ui::UIView>();
    underline->tag = slot->tag;
    underline->backgroundColor = primaryColor();
    underline->translatesAutoresizingMaskIntoConstraints = false;
    addSubview(underline);
    // The underline is centred on its slot and sits underlineViewBottomSpace above the slot's
    // bottom. With the defaults and a 40-point slot, it is 28 wide and 4 high, with its bottom 5
    // points above the slot's.
    ui::NSLayoutConstraint::activate({
        underline->centerXAnchor().constraint(slot->centerXAnchor()),
        underline->bottomAnchor().constraint(slot->bottomAnchor(), -underlineViewBottomSpace),
        underline->widthAnchor().constraint(slot->widthAnchor(), underlineViewWidthMultiplier, 0),
        underline->heightAnchor().constraint(kUnderlineHeight),
    });
    underLineViews_.push_back(underline);
  }
}

void VadadOTPField::clearAllSlotDigits() {
  text.clear();
  // Sending the editing-changed action runs textDidChange through the target added in build(), the
  // same path that typing takes.
  sendActions(ui::editingChanged);
}

void VadadOTPField::textDidChange() {
  const std::size_t count = graphemeCount(text);
  const std::size_t slots = digitsLabels_.size();
  // Over-long text gets only the error haptic: there is no redraw, and currentText_ is not
  // updated.
  if (count > slots) {
    errorHaptic();
    return;
  }
  // The new character's slot is the last filled one, so three graphemes animate slot 2. The
  // animation plays only when the count grew, so deletions and same-length replacements play none.
  const std::size_t target = count == 0 ? 0 : count - 1;
  if (count > graphemeCount(currentText_)) internal::animateNewDigit(digitsLabels_, target, animationType);
  currentText_ = text;

  const auto characters = graphemes(text);
  for (std::size_t i = 0; i < slots; ++i) {
    if (isVibrateEnabled) ui::UIImpactFeedbackGenerator(ui::UIImpactFeedbackStyle::medium).impactOccurred();
    drawSlot(*digitsLabels_[i], i < count ? &characters[i] : nullptr);
  }

  auto listener = otpDelegete.lock();
  if (count == slots) {
    isFieldVerified = true;
    if (isAnimationEnabledOnLastDigit) internal::pulseSlots(weak_from_this(), digitsLabels_);
    if (listener) {
      // The delegate gets a copy, so changes it makes to the field's text during the call leave
      // the string it is reading unchanged.
      const std::string otp = text;
      listener->didEnterLastDigit(otp);
      listener->fieldIsVerified(true);
    }
  } else {
    isFieldVerified = false;
    if (listener) listener->fieldIsVerified(false);
  }
}

void VadadOTPField::drawSlot(ui::UILabel& slot, const std::string* character) const {
  const bool filled = character != nullptr;
  if (isBorderEnabled) {
    slot.layer().borderWidth = filled ? filledSlotBorderWidth : emptySlotBorderWidth;
    slot.layer().borderColor = filled ? filledSlotBorderColor : emptySlotBorderColor;
  }
  slot.backgroundColor = filled ? filledSlotBackgroundColor : emptySlotBackgroundColor;
  slot.font = filled ? slotFontType : slotPlaceHolderFontType;
  slot.textColor = filled ? filledSlotTextColor : emptySlotTextColor;
  slot.text = filled ? *character : slotPlaceHolder;
}

void VadadOTPField::errorHaptic() const {
  if (isVibrateEnabled)
    ui::UINotificationFeedbackGenerator().notificationOccurred(ui::UINotificationFeedbackType::error);
}

bool VadadOTPField::shouldChangeCharactersIn(ui::UITextField& field, ui::NSRange range,
                                             const std::string& replacementString) {
  if (&field != this || !isConfigured_) return true;
  // An empty replacement is a deletion and is always allowed, even in a full field.
  if (replacementString.empty()) return true;
  const std::size_t slots = digitsLabels_.size();
  if (graphemeCount(text) >= slots) return false;
  const auto changed = ui::replacingCharacters(text, range, replacementString);
  // A range that can't be applied to the current text is refused without the haptic.
  if (!changed) return false;
  if (graphemeCount(*changed) <= slots) return true;
  // A paste or an automatic entry longer than the room left is refused whole: a part of it is a code
  // the applicant never had, and sending it would spend one of their tries.
  errorHaptic();
  return false;
}

void VadadOTPField::textFieldDidBeginEditing(ui::UITextField&) {
  // editingStatus is optional; when none is set, begin and end events are dropped.
  if (editingStatus) editingStatus(OTPEditingStatus::Begain);
}

void VadadOTPField::textFieldDidEndEditing(ui::UITextField&) {
  if (editingStatus) editingStatus(OTPEditingStatus::Ended);
}

}  // namespace talvex
