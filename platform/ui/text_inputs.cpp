// Editing behaviour of the text inputs: text fields and text views.
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/hit_testing.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/text_field.h"
#include "platform/ui/text_view.h"

namespace platform::ui {
namespace {

// Keys reach only the first responder; anything else is input no user could make.
bool checkFocused(const UIResponder& input, const UIView& view) {
  if (input.isFirstResponder()) return true;
  // After the report the edit is dropped by returning false.
  reportImpossibleInput("typing into " + describeForInput(view) + ", which is not the first responder");
  return false;
}

}  // namespace

bool UITextField::tap() {
  dispatch::assertOnMainQueue();
  // A view that a touch cannot reach is refused before focus is asked for.
  if (!checkTouchReaches(*this)) return false;
  return becomeFirstResponder();
}

bool UITextView::tap() {
  dispatch::assertOnMainQueue();
  if (!checkTouchReaches(*this)) return false;
  return becomeFirstResponder();
}

bool UITextField::replaceCharacters(NSRange range, const std::string& replacement) {
  dispatch::assertOnMainQueue();
  // Focus is checked first, so typing into an unfocused field is reported even when the field is
  // disabled. The range is checked before the delegate is asked, so the delegate never sees a
  // range that splits a surrogate pair or runs past the end.
  if (!checkFocused(*this, *this)) return false;
  if (!isEnabled()) return false;
  auto updated = replacingCharacters(text, range, replacement);
  if (!updated) return false;
  if (auto d = delegate.lock(); d && !d->shouldChangeCharactersIn(*this, range, replacement)) return false;
  text = std::move(*updated);
  // editingChanged is sent only for an applied edit, after the text is updated.
  sendActions(editingChanged);
  return true;
}

bool UITextField::deleteBackward() {
  if (!checkFocused(*this, *this)) return false;
  const auto length = utf16Length(text);
  if (length == 0) return false;
  NSRange last{length - 1, 1};
  // If the last unit is the second half of a surrogate pair, removing it alone fails, so the last
  // two units are removed together. Example: "a😀" is 3 units; {2,1} splits the pair, so {1,2} is
  // used.
  if (!replacingCharacters(text, last, "")) last = {length - 2, 2};
  return replaceCharacters(last, "");
}

void UITextField::pressReturn() {
  dispatch::assertOnMainQueue();
  if (!checkFocused(*this, *this)) return;
  // The delegate's answer is ignored; editingDidEndOnExit is sent either way.
  if (auto d = delegate.lock()) d->textFieldShouldReturn(*this);
  sendActions(editingDidEndOnExit);
}

bool UITextField::canBecomeFirstResponder() const {
  if (!isEnabled()) return false;
  auto d = delegate.lock();
  // A delegate can veto focus, and without one the enabled state alone decides; const_cast is
  // needed because the delegate takes a non-const field.
  return !d || d->textFieldShouldBeginEditing(const_cast<UITextField&>(*this));
}

void UITextField::didBecomeFirstResponder() {
  UIKeyboard::show();
  sendActions(editingDidBegin);
  if (auto d = delegate.lock()) d->textFieldDidBeginEditing(*this);
}

void UITextField::didResignFirstResponder(bool handingOver) {
  // When handingOver is true the keyboard is left shown; editingDidEnd and the delegate still run.
  if (!handingOver) UIKeyboard::hide();
  sendActions(editingDidEnd);
  if (auto d = delegate.lock()) d->textFieldDidEndEditing(*this);
}

std::string UITextField::describeDetails() const {
  // Secure text is masked with one asterisk per UTF-16 unit, so its length shows but its content
  // does not.
  std::string shown = isSecureTextEntry ? std::string(utf16Length(text), '*') : text;
  std::string details = "text=\"" + shown + "\"";
  if (placeholder) details += " placeholder=\"" + *placeholder + "\"";
  if (!isEnabled()) details += " disabled";
  return details;
}

bool UITextView::replaceCharacters(NSRange range, const std::string& replacement) {
  dispatch::assertOnMainQueue();
  if (!checkFocused(*this, *this)) return false;
  // A non-editable view rejects edits only after the focus check, so typing into an unfocused one
  // is still reported.
  if (!isEditable) return false;
  auto updated = replacingCharacters(text, range, replacement);
  if (!updated) return false;
  auto d = delegate.lock();
  if (d && !d->shouldChangeTextIn(*this, range, replacement)) return false;
  text = std::move(*updated);
  // The delegate locked before the check is reused, so the same object that allowed the edit is
  // told of it.
  if (d) d->textViewDidChange(*this);
  return true;
}

void UITextView::didBecomeFirstResponder() {
  UIKeyboard::show();
  if (auto d = delegate.lock()) d->textViewDidBeginEditing(*this);
}

void UITextView::didResignFirstResponder(bool handingOver) {
  if (!handingOver) UIKeyboard::hide();
  if (auto d = delegate.lock()) d->textViewDidEndEditing(*this);
}

std::string UITextView::describeDetails() const { return "\"" + text + "\""; }

}  // namespace platform::ui
