#include "examples/host/host_actions.h"

#include <algorithm>
#include <vector>

#include "TalvexFramework/core/localization/localized.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/file_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/collection_view.h"
#include "platform/ui/declarative/hosting_controller.h"
#include "platform/ui/document_picker_view_controller.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/hit_testing.h"
#include "platform/ui/text_field.h"
#include "platform/ui/text_range.h"
#include "platform/ui/text_view.h"

namespace talvex::host {

namespace ui = platform::ui;

namespace {

void note(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
}

// Whether a finger could act on `view` now: it can be hit at its centre and, for a control, is
// enabled. Otherwise `why` says what is in the way.
bool canAct(const ui::UIView& view, std::string* why) {
  if (auto blocker = ui::touchBlocker(view)) {
    note(why, ui::describeForInput(view) + " cannot be hit: " + *blocker);
    return false;
  }
  if (const auto* control = dynamic_cast<const ui::UIControl*>(&view); control && !control->isEnabled()) {
    note(why, ui::describeForInput(view) + " is disabled");
    return false;
  }
  return true;
}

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
bool tapHosted(ui::UIViewController& controller, const std::string& identifier, std::string* why) {
  if (auto* hosting = dynamic_cast<ui::declarative::UIHostingController*>(&controller)) {
    auto view = hosting->viewIfLoaded();
    if (view && hosting->isShown(identifier)) return canAct(*view, why) && hosting->tap(identifier);
  }
  for (const auto& child : controller.children()) {
    if (tapHosted(*child, identifier, why)) return true;
  }
  return false;
}

bool tapPopupButton(CustomPopupVC& popup, const std::string& title, std::string* why) {
  if (localized(popup.firstButtonTitle) == title) {
    if (auto first = popup.firstButton.lock(); first && tapView(*first, why)) return true;
  }
  if (popup.secondButtonAction && popup.secondButtonTitle && localized(*popup.secondButtonTitle) == title) {
    if (auto second = popup.secondButton.lock(); second && tapView(*second, why)) return true;
  }
  return false;
}

}  // namespace

namespace {

// The shown views below `root` with that identifier, in drawing order (bottom first).
void collectShownViews(const std::shared_ptr<ui::UIView>& root, const std::string& identifier,
                       std::vector<std::shared_ptr<ui::UIView>>& found) {
  if (!root || root->isHidden() || root->alpha <= 0.01) return;
  if (root->accessibilityIdentifier == identifier) found.push_back(root);
  for (const auto& subview : root->subviews()) collectShownViews(subview, identifier, found);
}

}  // namespace

std::shared_ptr<ui::UIView> findShownView(const std::shared_ptr<ui::UIView>& root, const std::string& identifier) {
  std::vector<std::shared_ptr<ui::UIView>> found;
  collectShownViews(root, identifier, found);
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    if (!ui::touchBlocker(**it)) return *it;
  }
  return found.empty() ? nullptr : found.back();
}

bool tapView(ui::UIView& view, std::string* why) {
  if (!canAct(view, why)) return false;
  if (auto* button = dynamic_cast<ui::UIButton*>(&view)) return button->tap();
  if (auto* field = dynamic_cast<ui::UITextField*>(&view)) return field->tap();
  if (auto* textView = dynamic_cast<ui::UITextView*>(&view)) return textView->tap();
  if (auto* control = dynamic_cast<ui::UIControl*>(&view)) {
    control->sendActions(ui::touchUpInside);
    return true;
  }
  // A card of a grid: the grid hears which item was tapped.
  if (auto* cell = dynamic_cast<ui::UICollectionViewCell*>(&view)) {
    auto grid = std::dynamic_pointer_cast<ui::UICollectionView>(view.superview());
    auto item = grid ? grid->indexPathForCell(*cell) : std::nullopt;
    if (item) return grid->selectItem(*item);
  }
  for (const auto& recognizer : view.gestureRecognizers()) {
    if (auto* tap = dynamic_cast<ui::UITapGestureRecognizer*>(recognizer.get()); tap && tap->simulateTap()) return true;
  }
  note(why, ui::describeForInput(view) + " takes no taps");
  return false;
}

bool typeInto(ui::UIView& view, const std::string& text, std::string* why) {
  auto* field = dynamic_cast<ui::UITextField*>(&view);
  auto* textView = dynamic_cast<ui::UITextView*>(&view);
  if (!field && !textView) {
    note(why, ui::describeForInput(view) + " takes no text");
    return false;
  }
  // The finger goes on the input first; keys then reach it as the first responder.
  if (!view.isFirstResponder() && !tapView(view, why)) return false;
  if (!view.isFirstResponder()) {
    note(why, ui::describeForInput(view) + " does not take the focus");
    return false;
  }
  // The delete key is typed as a backspace character (U+0008), as UI test tools spell it: a person
  // empties a full code field that way before typing another code. A refusal is named as such.
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '\b') {
      const std::size_t length = field ? 0 : ui::utf16Length(textView->text);
      const bool deleted =
          field ? field->deleteBackward() : length > 0 && textView->replaceCharacters({length - 1, 1}, "");
      if (!deleted) {
        note(why, ui::describeForInput(view) + " has nothing to delete");
        return false;
      }
      ++at;
      continue;
    }
    const std::size_t end = std::min(text.find('\b', at), text.size());
    const std::string run = text.substr(at, end - at);
    const bool typed =
        field ? field->insertText(run) : textView->replaceCharacters({ui::utf16Length(textView->text), 0}, run);
    if (!typed) {
      note(why, ui::describeForInput(view) + " refused the text");
      return false;
    }
    at = end;
  }
  return true;
}

std::filesystem::path exportFolder() {
  auto folder = platform::foundation::documentsDirectory().parent_path() / "Exports";
  platform::foundation::FileManager::createPrivateDirectories(folder);
  return folder;
}

bool performStep(const ScriptStep& step, const ScreenWatcher& watcher, std::string* why,
                 std::vector<HostEvent>* events) {
  if (const auto* choice = std::get_if<DocumentPickerChoice>(&step)) {
    auto picker = std::dynamic_pointer_cast<ui::UIDocumentPickerViewController>(watcher.topScreen());
    if (!picker || watcher.popup()) {
      note(why, "no document picker is shown");
      return false;
    }
    // The user acts on the picker once it is there to touch (its presentation has ended).
    if (auto view = picker->viewIfLoaded(); !view || !canAct(*view, why)) return false;
    if (!choice->exports) {
      picker->cancel();
      return true;
    }
    auto exported = picker->exportTo(exportFolder());
    if (!exported) {
      note(why, "the documents could not be exported");
      return false;
    }
    ExportEvent event;
    for (const auto& file : *exported) event.files.push_back(file.filename().string());
    if (events) events->emplace_back(std::move(event));
    return true;
  }
  if (const auto* wait = std::get_if<WaitFor>(&step)) return watcher.topClassName() == wait->screen;
  if (const auto* button = std::get_if<PopupButton>(&step)) {
    auto popup = watcher.popup();
    return popup && tapPopupButton(*popup, button->title, why);
  }
  if (std::holds_alternative<PopupClose>(step)) {
    auto popup = watcher.popup();
    auto close = popup ? popup->closeButton.lock() : nullptr;
    return close && tapView(*close, why);
  }
  note(why, "no control with that id is shown");
  if (const auto* tap = std::get_if<Tap>(&step)) {
    if (auto view = findShownView(shownRoot(watcher), tap->id)) return tapView(*view, why);
    auto controller = shownController(watcher);
    return controller && tapHosted(*controller, tap->id, why);
  }
  const auto& type = std::get<TypeText>(step);
  auto view = findShownView(shownRoot(watcher), type.id);
  return view && typeInto(*view, type.text, why);
}

}  // namespace talvex::host
