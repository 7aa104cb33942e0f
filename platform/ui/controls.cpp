// Behaviour of the small controls: labels, buttons, image views, stacks and blur views.
#include <algorithm>

#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/button.h"
#include "platform/ui/hit_testing.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/stack_view.h"
#include "platform/ui/visual_effect_view.h"

namespace platform::ui {

// No text gives an empty string.
std::string UILabel::describeDetails() const { return text ? "\"" + *text + "\"" : std::string(); }

UIButton::UIButton(UIButtonType type, CGRect frame)
    : UIControl(frame),
      type_(type),
      titleLabel_(std::make_shared<UILabel>()),
      imageView_(std::make_shared<UIImageView>()) {
  // This default colour holds until a title colour is set for the normal state or the current one.
  titleLabel_->textColor = type == UIButtonType::system ? UIColor::systemBlue() : UIColor::white();
  titleLabel_->textAlignment = NSTextAlignment::center;
}

void UIButton::setTitle(std::optional<std::string> title, UIControlState state) {
  // Storing nullopt leaves an entry that title() treats as unset, so that state falls back to the
  // normal title.
  titles_[state] = std::move(title);
  refresh();
}

std::optional<std::string> UIButton::title(UIControlState state) const {
  // Example: with "Go" set for normal only, title(disabled) gives "Go". A normal entry holding
  // nullopt gives nullopt.
  if (auto it = titles_.find(state); it != titles_.end() && it->second) return it->second;
  if (auto it = titles_.find(UIControlState::normal); it != titles_.end()) return it->second;
  return std::nullopt;
}

void UIButton::setTitleColor(std::optional<UIColor> color, UIControlState state) {
  titleColors_[state] = color;
  refresh();
}

std::optional<UIColor> UIButton::titleColor(UIControlState state) const {
  if (auto it = titleColors_.find(state); it != titleColors_.end() && it->second) return it->second;
  if (auto it = titleColors_.find(UIControlState::normal); it != titleColors_.end()) return it->second;
  return std::nullopt;
}

void UIButton::setImage(UIImagePtr image, UIControlState state) {
  images_[state] = std::move(image);
  refresh();
}

UIImagePtr UIButton::image(UIControlState state) const {
  if (auto it = images_.find(state); it != images_.end() && it->second) return it->second;
  if (auto it = images_.find(UIControlState::normal); it != images_.end()) return it->second;
  return nullptr;
}

void UIButton::setEnabled(bool enabled) {
  UIControl::setEnabled(enabled);
  // state() depends on enabled, so the label and image view must follow the disabled looks.
  refresh();
}

// Mirrors the current state into the title label and the image view. Setting isHighlighted or
// isSelected directly does not call this.
void UIButton::refresh() {
  titleLabel_->text = currentTitle();
  // With no colour for this state or the normal one, the label keeps whatever colour it had.
  if (auto color = titleColor(state())) titleLabel_->textColor = *color;
  imageView_->image = currentImage();
}

void UIButton::setBackgroundImage(UIImagePtr image, UIControlState state) {
  // The background image is not mirrored into any subview, so nothing is refreshed here.
  backgroundImages_[state] = std::move(image);
}

UIImagePtr UIButton::backgroundImage(UIControlState state) const {
  if (auto it = backgroundImages_.find(state); it != backgroundImages_.end() && it->second) return it->second;
  auto normal = backgroundImages_.find(UIControlState::normal);
  return normal == backgroundImages_.end() ? nullptr : normal->second;
}

bool UIButton::tap() {
  dispatch::assertOnMainQueue();
  // The reach check comes first, so an unreachable button fails this way even when it is disabled.
  if (!checkTouchReaches(*this)) return false;
  if (!isEnabled()) return false;
  // The centre is in the button's own coordinates: a 100x40 button is touched at (50, 20).
  const UITouch touch{.location = {bounds().size.width / 2, bounds().size.height / 2}};
  const UIEvent event;
  // A refusing beginTracking stops the tap before any action and without endTracking.
  if (!beginTracking(touch, &event)) return false;
  sendActions(touchDown);
  endTracking(&touch, &event);
  sendActions(touchUpInside);
  return true;
}

std::string UIButton::describeDetails() const {
  auto t = currentTitle();
  std::string details = t ? "\"" + *t + "\"" : std::string("(no title)");
  // Example: an enabled button titled OK gives "OK" in quotes followed by " enabled".
  return details + (isEnabled() ? " enabled" : " disabled");
}

std::optional<UIColor> UIImageView::renderedTint() const {
  // A tint applies only to template images; any other image, or none, gives nullopt.
  if (image && image->renderingMode() == UIImageRenderingMode::alwaysTemplate) return tintColor();
  return std::nullopt;
}

std::string UIImageView::describeDetails() const {
  if (!image) return "no image";
  auto size = image->size();
  // The size is truncated: 20.7 by 10 gives "image 20x10".
  return "image " + std::to_string(static_cast<int>(size.width)) + "x" + std::to_string(static_cast<int>(size.height));
}

std::shared_ptr<UIStackView> UIStackView::make(const std::vector<std::shared_ptr<UIView>>& arrangedSubviews) {
  auto stack = std::make_shared<UIStackView>();
  for (const auto& v : arrangedSubviews) stack->addArrangedSubview(v);
  return stack;
}

std::vector<std::shared_ptr<UIView>> UIStackView::arrangedSubviews() const {
  std::vector<std::shared_ptr<UIView>> views;
  for (const auto& weak : arranged_) {
    // arranged_ holds weak references, so only views that are still alive and still subviews of
    // this stack count.
    if (auto v = weak.lock(); v && v->superview().get() == this) views.push_back(v);
  }
  return views;
}

void UIStackView::addArrangedSubview(const std::shared_ptr<UIView>& view) {
  // The index is the count of live arranged views, which places the view at the end.
  insertArrangedSubview(view, arrangedSubviews().size());
}

void UIStackView::insertArrangedSubview(const std::shared_ptr<UIView>& view, std::size_t at) {
  // Null and the stack itself are ignored.
  if (!view || view.get() == this) return;
  // Gone or moved views are pruned, along with any earlier entry for this view, so adding it again
  // moves it rather than listing it twice. The index is clamped after pruning.
  std::erase_if(arranged_, [&](const auto& w) {
    auto v = w.lock();
    return !v || v == view || v->superview().get() != this;
  });
  at = std::min(at, arranged_.size());
  arranged_.insert(arranged_.begin() + static_cast<std::ptrdiff_t>(at), view);
  // A view already inside the stack keeps its place among the subviews.
  if (view->superview().get() != this) addSubview(view);
}

void UIStackView::removeArrangedSubview(const std::shared_ptr<UIView>& view) {
  // The view leaves the arrangement but stays a subview.
  std::erase_if(arranged_, [&](const auto& w) { return w.lock() == view; });
}

const std::shared_ptr<UIView>& UIVisualEffectView::contentView() {
  if (!contentView_) {
    // Made on first use at the bounds of that moment, then resized with the view through its
    // autoresizing mask.
    contentView_ = std::make_shared<UIView>(bounds());
    contentView_->autoresizingMask = flexibleWidth | flexibleHeight;
    // Index 0 keeps it behind other subviews.
    insertSubview(contentView_, 0);
  }
  return contentView_;
}

}  // namespace platform::ui
