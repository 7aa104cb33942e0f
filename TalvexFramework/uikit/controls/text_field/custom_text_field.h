// CustomTextField: the text-entry control of the framework's forms. Around the text it shows a
// caption above the field, a one-point separator under it, the localized message of the attached
// validator under the separator (refreshed at every change), an optional leading icon, and it sends
// the whole text to `changePublisher` after every change.
//
// The field judges nothing itself: validity comes from `validator`, and the only visible result is
// the error label's text (emptied, never hidden, when the text is valid).
//
//   auto field = CustomTextField::make({0, 0, 300, 40});
//   field->validator = std::make_shared<EmailValidator>();
//   field->changePublisher.emplace();
//   field->changePublisher->eraseToAnyPublisher().sink(...);
//
// Drawing (draw(), run by the display pass) places the caption and the separator from the current
// size; the error label's constraints are made once and follow the size.
// Thread contract: main queue only; changePublisher is sent on the main queue.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_TEXT_FIELD_CUSTOM_TEXT_FIELD_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_TEXT_FIELD_CUSTOM_TEXT_FIELD_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/core/validators/text_field_validator.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/coder.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/text_field.h"

namespace talvex {

class CustomTextField : public platform::ui::UITextField, public platform::ui::UITextFieldDelegate {
 public:
  using CGFloat = platform::ui::CGFloat;
  using UIColor = platform::ui::UIColor;

  // init(frame:) and init(coder:): a field with the defaults, its own delegate, its caption,
  // separator and error label in place.
  static std::shared_ptr<CustomTextField> make(platform::ui::CGRect frame = {});
  static std::shared_ptr<CustomTextField> make(const platform::ui::NSCoder& coder);
  explicit CustomTextField(platform::ui::CGRect frame);          // use make()
  explicit CustomTextField(const platform::ui::NSCoder& coder);  // use make()

  // Nib attributes whose new value takes effect at once.
  const std::string& smallPlaceholderText() const { return smallPlaceholderText_; }
  void setSmallPlaceholderText(std::string text);
  UIColor smallPlaceholderColor() const { return smallPlaceholderColor_; }
  void setSmallPlaceholderColor(UIColor color);
  // The placeholder's colour; a field without placeholder gets a one-space placeholder.
  UIColor placeholderColor() const { return placeholderColor_; }
  void setPlaceholderColor(UIColor color);
  UIColor separatorLineViewColor() const { return separatorLineViewColor_; }
  void setSeparatorLineViewColor(UIColor color);
  bool separatorIsHidden() const { return separatorIsHidden_; }
  void setSeparatorIsHidden(bool hidden);
  void setCornerRadius(CGFloat radius) { layer().cornerRadius = radius; }
  void setBorderWidth(CGFloat width) { layer().borderWidth = width; }
  void setBorderColor(UIColor color) { layer().borderColor = color; }
  // A blank left view of this width, always shown, so the text starts after it.
  CGFloat textLeftOffst() const { return textLeftOffst_; }
  void setTextLeftOffst(CGFloat offset);
  // A leading icon sized from the current height h: h/2 square, tinted in the primary colour, the
  // text starting at h/2 + 5. Null keeps the icon that is there.
  platform::ui::UIImagePtr image() const { return image_; }
  void setImage(platform::ui::UIImagePtr image);

  // Nib attributes read when drawing.
  CGFloat smallPlaceholderPadding = 7;
  CGFloat smallPlaceholderLeftOffset = 0;
  CGFloat separatorLeftPadding = 0;
  CGFloat separatorRightPadding = 0;
  CGFloat separatorBottomPadding = 0;
  // Stored only.
  bool isHighlightedOnEdit = false;
  UIColor highlightedColor{1, 0, 0, 1};

  std::shared_ptr<TextFieldValidator> validator;
  std::optional<platform::reactive::PassthroughSubject<std::string>> changePublisher;
  platform::ui::UIFont smallPlaceholderFont = platform::ui::UIFont::systemFont(12);
  std::optional<platform::ui::CGSize> imageSize;
  std::shared_ptr<platform::ui::UIImageView> imageView;
  const std::shared_ptr<platform::ui::UILabel> smallPlaceholderLabel;
  const std::shared_ptr<platform::ui::UILabel> errorLabel;
  const std::shared_ptr<platform::ui::UIView> separatorLineView;

  // The editing-changed action, also run by screens before they submit: validates the text (""
  // when none), shows the looked-up message (empty when valid) and sends the text.
  void textFieldDidChange(platform::ui::UITextField& sender);

  // Lays out the caption above the field, the separator and the error label under it.
  void draw(platform::ui::CGRect rect) override;

  // UITextFieldDelegate: every change is allowed; return ends editing.
  bool shouldChangeCharactersIn(platform::ui::UITextField&, platform::ui::NSRange, const std::string&) override {
    return true;
  }
  bool textFieldShouldReturn(platform::ui::UITextField& field) override;

 protected:
  void commonSetUp();

 private:
  void editingDidChange() { textFieldDidChange(*this); }
  std::string smallPlaceholderText_;
  UIColor smallPlaceholderColor_ = UIColor::lightGray();
  UIColor placeholderColor_ = UIColor::gray();
  UIColor separatorLineViewColor_ = UIColor::lightGray();
  bool separatorIsHidden_ = false;
  CGFloat textLeftOffst_ = 0;
  platform::ui::UIImagePtr image_;
  std::shared_ptr<platform::ui::NSLayoutConstraint> errorTop_;
  std::shared_ptr<platform::ui::NSLayoutConstraint> errorWidth_;
  std::shared_ptr<platform::ui::NSLayoutConstraint> errorHeight_;
  std::shared_ptr<platform::ui::NSLayoutConstraint> errorLeading_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_TEXT_FIELD_CUSTOM_TEXT_FIELD_H_
