// Stand-in for UITextField: an editable line of text with placeholder, delegate and editing events.
//
// Hosts and tests tap the field (tap(): it becomes first responder, as a finger on it does) and then
// type through replaceCharacters() (one user edit: the delegate may refuse it; an accepted edit
// sends editingChanged), insertText(), deleteBackward() and pressReturn(). Keys reach only the
// first responder: typing into another field is reported as impossible input (hit_testing.h). Setting
// `text` in code sends nothing, as on the platform. Becoming first responder starts editing
// (editingDidBegin, the delegate's textFieldDidBeginEditing, the keyboard comes up); resigning ends it.
// Thread contract: main queue only.
#ifndef PLATFORM_UI_TEXT_FIELD_H_
#define PLATFORM_UI_TEXT_FIELD_H_

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/control.h"
#include "platform/ui/font.h"
#include "platform/ui/text_range.h"

namespace platform::ui {

class UITextField;

enum class UIKeyboardType {
  defaultType,
  asciiCapable,
  numbersAndPunctuation,
  URL,
  numberPad,
  phonePad,
  emailAddress,
  decimalPad,
  asciiCapableNumberPad
};
enum class UITextContentType { none, oneTimeCode, username, password, emailAddress, telephoneNumber };
enum class UIReturnKeyType { defaultType, go, next, search, send, done };
enum class UITextFieldViewMode { never, whileEditing, unlessEditing, always };

// UITextFieldDelegate; every requirement is optional (the defaults allow everything).
class UITextFieldDelegate {
 public:
  virtual ~UITextFieldDelegate() = default;
  virtual bool textFieldShouldBeginEditing(UITextField&) { return true; }
  virtual void textFieldDidBeginEditing(UITextField&) {}
  virtual void textFieldDidEndEditing(UITextField&) {}
  // textField(_:shouldChangeCharactersIn:replacementString:); the range counts UTF-16 units.
  virtual bool shouldChangeCharactersIn(UITextField&, NSRange range, const std::string& replacementString) {
    return true;
  }
  virtual bool textFieldShouldReturn(UITextField&) { return true; }
};

class UITextField : public UIControl {
 public:
  using UIControl::UIControl;

  std::string text;
  std::optional<std::string> placeholder;
  UIFont font = UIFont::systemFont(17);
  UIColor textColor = UIColor::black();
  NSTextAlignment textAlignment = NSTextAlignment::natural;
  bool isSecureTextEntry = false;
  UIKeyboardType keyboardType = UIKeyboardType::defaultType;
  UITextContentType textContentType = UITextContentType::none;
  UIReturnKeyType returnKeyType = UIReturnKeyType::defaultType;
  // The font shrinks to fit the width, down to minimumFontSize.
  bool adjustsFontSizeToFitWidth = false;
  CGFloat minimumFontSize = 0;
  // A view before the text (an icon or a blank inset), shown as leftViewMode says.
  std::shared_ptr<UIView> leftView;
  UITextFieldViewMode leftViewMode = UITextFieldViewMode::never;
  std::weak_ptr<UITextFieldDelegate> delegate;
  bool isEditing() const { return isFirstResponder(); }

  // A tap by the user: a field out of reach is reported as impossible input; otherwise it becomes
  // first responder when it can. Returns whether it is the first responder afterwards.
  bool tap();
  // One user edit; returns whether it was applied.
  bool replaceCharacters(NSRange range, const std::string& replacement);
  virtual bool insertText(const std::string& typed) { return replaceCharacters({utf16Length(text), 0}, typed); }
  // Deletes the last character (one UTF-16 unit, or a whole surrogate pair).
  virtual bool deleteBackward();
  // The return key: asks the delegate and sends editingDidEndOnExit.
  void pressReturn();

  bool canBecomeFirstResponder() const override;
  std::string describeDetails() const override;

 protected:
  void didBecomeFirstResponder() override;
  void didResignFirstResponder(bool handingOver) override;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_TEXT_FIELD_H_
