/*
 * Builds a text field that owns three subviews (a caption, a separator and an error label), wires
 * itself as its own delegate and editing-changed target, and lays them out on each draw.
 * Construction runs in two steps: the constructor creates and styles the subviews, then make()
 * runs commonSetUp once a shared_ptr owns the field. Each edit runs textFieldDidChange, which
 * fills the error label from the validator and sends the text to the optional publisher.
 */
#include "TalvexFramework/uikit/controls/text_field/custom_text_field.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/uikit/controls/internal/style.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

// Autoresizing translation is off because draw() places this label with constraints; numberOfLines
// 0 lets a long message wrap onto as many lines as it needs.
std::shared_ptr<ui::UILabel> makeErrorLabel() {
  auto label = std::make_shared<ui::UILabel>();
  label->accessibilityIdentifier = "errorLabel";
  label->textColor = errorColor();
  label->numberOfLines = 0;
  label->translatesAutoresizingMaskIntoConstraints = false;
  // When no regular font is available, the label keeps its default font.
  if (internal::hasRegularFont()) label->font = internal::regularFontOfSize(14);
  label->adjustsFontSizeToFitWidth = true;
  return label;
}

}  // namespace

// commonSetUp runs only after make_shared, because it hands shared_from_this() to the delegate and
// the target, which needs an owning shared_ptr.
std::shared_ptr<CustomTextField> CustomTextField::make(ui::CGRect frame) {
  auto field = std::make_shared<CustomTextField>(frame);
  field->commonSetUp();
  return field;
}

std::shared_ptr<CustomTextField> CustomTextField::make(const ui::NSCoder& coder) {
  auto field = std::make_shared<CustomTextField>(coder);
  field->commonSetUp();
  return field;
}

// The coder is not read; the field starts from a zero frame, and the nib's layout sizes it later.
CustomTextField::CustomTextField(const ui::NSCoder&) : CustomTextField(ui::CGRect{}) {}

CustomTextField::CustomTextField(ui::CGRect frame)
    : UITextField(frame),
      smallPlaceholderLabel(std::make_shared<ui::UILabel>()),
      errorLabel(makeErrorLabel()),
      separatorLineView(std::make_shared<ui::UIView>()) {
  // Copies the private defaults into the subviews so that the getters and what is shown start out
  // the same.
  smallPlaceholderLabel->accessibilityIdentifier = "smallPlaceholderLabel";
  smallPlaceholderLabel->font = smallPlaceholderFont;
  smallPlaceholderLabel->textColor = smallPlaceholderColor_;
  separatorLineView->accessibilityIdentifier = "separatorLineView";
  separatorLineView->backgroundColor = separatorLineViewColor_;
  separatorLineView->setHidden(separatorIsHidden_);
}

void CustomTextField::commonSetUp() {
  clipsToBounds = false;
  // The same pointer serves as both the delegate and the action target, so the field handles its
  // own return key and its own edits.
  auto self = std::static_pointer_cast<CustomTextField>(shared_from_this());
  delegate = std::static_pointer_cast<ui::UITextFieldDelegate>(self);
  addSubview(smallPlaceholderLabel);
  addSubview(separatorLineView);
  addSubview(errorLabel);
  addTarget(self, &CustomTextField::editingDidChange, ui::editingChanged);
}

void CustomTextField::setSmallPlaceholderText(std::string text) {
  smallPlaceholderText_ = std::move(text);
  smallPlaceholderLabel->text = smallPlaceholderText_;
}

void CustomTextField::setSmallPlaceholderColor(UIColor color) {
  smallPlaceholderColor_ = color;
  smallPlaceholderLabel->textColor = color;
}

void CustomTextField::setPlaceholderColor(UIColor color) {
  placeholderColor_ = color;
  // A placeholder that is already set is kept; only a missing one becomes a single space.
  if (!placeholder) placeholder = " ";
}

void CustomTextField::setSeparatorLineViewColor(UIColor color) {
  separatorLineViewColor_ = color;
  separatorLineView->backgroundColor = color;
}

void CustomTextField::setSeparatorIsHidden(bool hidden) {
  separatorIsHidden_ = hidden;
  separatorLineView->setHidden(hidden);
}

void CustomTextField::setTextLeftOffst(CGFloat offset) {
  textLeftOffst_ = offset;
  // The left view takes the height the field has at this call: offset 20 on a 40-point field gives
  // a 20 × 40 blank view.
  leftView = std::make_shared<ui::UIView>(ui::CGRect{0, 0, offset, frame().height()});
  leftViewMode = ui::UITextFieldViewMode::always;
}

// Worked case for h = 40: the icon is 20 × 20, its frame starts at y = 10, and the text is offset
// 25. The leading and centerY constraints then position the icon. The old icon is removed first,
// so repeated calls leave only one.
void CustomTextField::setImage(ui::UIImagePtr newImage) {
  image_ = newImage;
  if (!newImage) return;
  const CGFloat h = frame().height();
  imageSize = ui::CGSize{h / 2, h / 2};
  setTextLeftOffst(h / 2 + 5);
  auto icon = std::make_shared<ui::UIImageView>(
      ui::CGRect{0, h / 2 - imageSize->height / 2, imageSize->width, imageSize->height});
  icon->accessibilityIdentifier = "imageView";
  icon->image = newImage->withRenderingMode(ui::UIImageRenderingMode::alwaysTemplate);
  icon->contentMode = ui::UIViewContentMode::scaleAspectFit;
  icon->setTintColor(primaryColor());
  icon->translatesAutoresizingMaskIntoConstraints = false;
  if (imageView) imageView->removeFromSuperview();
  imageView = icon;
  addSubview(icon);
  ui::NSLayoutConstraint::activate({
      icon->leadingAnchor().constraint(leadingAnchor(), 0),
      icon->centerYAnchor().constraint(centerYAnchor(), 0),
  });
}

void CustomTextField::textFieldDidChange(ui::UITextField& sender) {
  const std::string current = sender.text;
  // With no validator, the key is empty and goes through localized() like any other key.
  const std::string key = validator ? validator->validate(current) : std::string();
  errorLabel->text = localized(key);
  // The text is sent only when the caller has engaged the optional publisher, for example with
  // emplace().
  if (changePublisher) changePublisher->send(current);
}

void CustomTextField::draw(ui::CGRect) {
  platform::dispatch::assertOnMainQueue();
  // The caption sits at y = -padding and the error label below the separator, both outside the
  // bounds, so clipping must stay off or they disappear.
  clipsToBounds = false;
  const CGFloat w = frame().size.width;
  const CGFloat h = frame().size.height;
  // Caption height is 1.15 × point size: the 12-point default gives 13.8. For a 300 × 40 field
  // with no paddings, the separator is 300 × 1 at y = 40.
  smallPlaceholderLabel->setFrame(
      {smallPlaceholderLeftOffset, -smallPlaceholderPadding, w, smallPlaceholderFont.pointSize * 1.15});
  separatorLineView->setFrame(
      {separatorLeftPadding, h - separatorBottomPadding, w - separatorLeftPadding - separatorRightPadding, 1});
  // The constraints are created and activated only on the first draw. Later draws just update
  // width and height (for example 0.7 × 40 = 28), so repeated draws never stack duplicate
  // constraints.
  if (!errorTop_) {
    errorTop_ = errorLabel->topAnchor().constraint(separatorLineView->bottomAnchor(), 5);
    errorWidth_ = errorLabel->widthAnchor().constraint(w);
    errorHeight_ = errorLabel->heightAnchor().constraint(0.7 * h);
    errorLeading_ = errorLabel->leadingAnchor().constraint(leadingAnchor());
    ui::NSLayoutConstraint::activate({errorTop_, errorWidth_, errorHeight_, errorLeading_});
  } else {
    errorWidth_->setConstant(w);
    errorHeight_->setConstant(0.7 * h);
  }
}

bool CustomTextField::textFieldShouldReturn(ui::UITextField& field) {
  // Calling endEditing(true) forces the field to resign, which dismisses the keyboard.
  field.endEditing(true);
  return true;
}

}  // namespace talvex
