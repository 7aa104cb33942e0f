// The interface of the field validators: a validator judges a field's text,
// remembers the text and the verdict, and returns the key of the error text to
// show (looked up by the caller with `localized`), or the empty text when the
// input is acceptable.
//
// Thread contract: validators belong to one screen or view model and are used on
// the main queue only; they are not locked.
#ifndef TALVEXFRAMEWORK_CORE_VALIDATORS_TEXT_FIELD_VALIDATOR_H_
#define TALVEXFRAMEWORK_CORE_VALIDATORS_TEXT_FIELD_VALIDATOR_H_

#include <string>
#include <string_view>

namespace talvex {

class TextFieldValidator {
 public:
  virtual ~TextFieldValidator() = default;

  // The text of the last validation ("" before the first).
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }

  // The verdict of the last validation (false before the first).
  bool isValid() const { return isValid_; }
  void setIsValid(bool isValid) { isValid_ = isValid; }

  // Stores `text`, applies the rules in order and returns the key of the first rule
  // that fails (then `isValid` is false), or "" when none fails (then it is true).
  //
  //   PasswordValidator validator;
  //   validator.validate("abc");  // "minimum_invalid_password", isValid() == false
  std::string validate(std::string_view text);

 protected:
  // The key of the first failing rule for `text`, or "" when every rule passes.
  virtual std::string_view firstFailure(std::string_view text) const = 0;

 private:
  std::string text_;
  bool isValid_ = false;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_VALIDATORS_TEXT_FIELD_VALIDATOR_H_
