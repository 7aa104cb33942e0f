#include "examples/host/host_actions.h"

#include "TalvexFramework/core/localization/localized.h"
#include "platform/ui/button.h"
#include "platform/ui/declarative/hosting_controller.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/text_field.h"
#include "platform/ui/text_range.h"
#include "platform/ui/text_view.h"

namespace talvex::host {

namespace ui = platform::ui;

namespace {

bool canTouch(const ui::UIView& view) { return view.isUserInteractionEnabled && view.isVisibleInTree(); }

// The controller the user sees on top: the popup, else the top screen.
std::shared_ptr<ui::UIViewController> shownController(const ScreenWatcher& watcher) {
  if (auto popup = watcher.popup()) return popup;
  return watcher.topScreen();
}

std::shared_ptr<ui::UIView> shownRoot(const ScreenWatcher& watcher) {
  auto controller = shownController(watcher);
  return controller ? controller->viewIfLoaded() : nullptr;
}

// A button of a declarative tree hosted by the controller or one of its children.
bool tapHosted(ui::UIViewController& controller, const std::string& identifier) {
  if (auto* hosting = dynamic_cast<ui::declarative::UIHostingController*>(&controller)) {
    auto view = hosting->viewIfLoaded();
    if (view && canTouch(*view) && hosting->tap(identifier)) return true;
  }
  for (const auto& child : controller.children()) {
    if (tapHosted(*child, identifier)) return true;
  }
  return false;
}

bool tapPopupButton(CustomPopupVC& popup, const std::string& title) {
  if (localized(popup.firstButtonTitle) == title) {
    if (auto first = popup.firstButton.lock(); first && first->tap()) return true;
  }
  if (popup.secondButtonAction && popup.secondButtonTitle && localized(*popup.secondButtonTitle) == title) {
    if (auto second = popup.secondButton.lock(); second && second->tap()) return true;
  }
  return false;
}

}  // namespace

std::shared_ptr<ui::UIView> findShownView(const std::shared_ptr<ui::UIView>& root, const std::string& identifier) {
  if (!root || root->isHidden() || root->alpha <= 0.01) return nullptr;
  if (root->accessibilityIdentifier == identifier) return root;
  for (const auto& subview : root->subviews()) {
    if (auto found = findShownView(subview, identifier)) return found;
  }
  return nullptr;
}

bool tapView(ui::UIView& view) {
  if (auto* button = dynamic_cast<ui::UIButton*>(&view)) return button->tap();
  if (auto* control = dynamic_cast<ui::UIControl*>(&view)) {
    if (!control->isEnabled() || !canTouch(*control)) return false;
    control->sendActions(ui::touchUpInside);
    return true;
  }
  if (!canTouch(view)) return false;
  for (const auto& recognizer : view.gestureRecognizers()) {
    if (auto* tap = dynamic_cast<ui::UITapGestureRecognizer*>(recognizer.get()); tap && tap->simulateTap()) return true;
  }
  return false;
}

bool typeInto(ui::UIView& view, const std::string& text) {
  if (!canTouch(view)) return false;
  if (auto* field = dynamic_cast<ui::UITextField*>(&view)) {
    if (!field->isEnabled()) return false;
    field->becomeFirstResponder();
    return field->insertText(text);
  }
  if (auto* textView = dynamic_cast<ui::UITextView*>(&view)) {
    textView->becomeFirstResponder();
    return textView->replaceCharacters({ui::utf16Length(textView->text), 0}, text);
  }
  return false;
}

bool performStep(const ScriptStep& step, const ScreenWatcher& watcher) {
  if (const auto* wait = std::get_if<WaitFor>(&step)) return watcher.topClassName() == wait->screen;
  if (const auto* button = std::get_if<PopupButton>(&step)) {
    auto popup = watcher.popup();
    return popup && tapPopupButton(*popup, button->title);
  }
  if (std::holds_alternative<PopupClose>(step)) {
    auto popup = watcher.popup();
    auto close = popup ? popup->closeButton.lock() : nullptr;
    return close && close->tap();
  }
  if (const auto* tap = std::get_if<Tap>(&step)) {
    if (auto view = findShownView(shownRoot(watcher), tap->id)) return tapView(*view);
    auto controller = shownController(watcher);
    return controller && tapHosted(*controller, tap->id);
  }
  const auto& type = std::get<TypeText>(step);
  auto view = findShownView(shownRoot(watcher), type.id);
  return view && typeInto(*view, type.text);
}

}  // namespace talvex::host
