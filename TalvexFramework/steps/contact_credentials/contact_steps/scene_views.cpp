/*
 * Small view helpers shared by the contact scenes: label and form-root builders, keyboard-driven
 * scroll offsets, deferred pushes, a font fallback and a tap that ends editing. None of them keeps
 * state. The keyboard observers capture the scroll view weakly and the deferred push captures the
 * screen weakly, so they do nothing once those are gone.
 */
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/helpers/view_controller_extensions.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"

namespace talvex::contact_steps {

namespace ui = platform::ui;

std::shared_ptr<ui::UILabel> targetLabel(std::string name, std::string text, ui::UIFont font) {
  auto label = named<ui::UILabel>(std::move(name));
  label->text = std::move(text);
  label->font = std::move(font);
  label->textColor = secondaryColor();
  return label;
}

FormRoot makeFormRoot() {
  // The root takes the screen's bounds at build time; the autoresizing mask then keeps the scroll
  // view matching the root as it resizes.
  auto root = std::make_shared<ui::UIView>(ui::UIScreen::bounds());
  auto scroll = formScrollView(*root);
  scroll->autoresizingMask = ui::flexibleWidth | ui::flexibleHeight;
  return {root, scroll};
}

std::vector<std::shared_ptr<ui::NotificationCenter::Token>> observeKeyboard(
    const std::shared_ptr<ui::UIScrollView>& scrollView, ui::CGFloat shownOffset) {
  std::weak_ptr<ui::UIScrollView> weak = scrollView;
  auto& center = ui::NotificationCenter::defaultCenter();
  return {
      center.addObserver(ui::kKeyboardDidShowNotification, nullptr,
                         [weak, shownOffset](const ui::Notification&) {
                           if (auto scroll = weak.lock()) scroll->setContentOffset({0, shownOffset}, true);
                         }),
      center.addObserver(ui::kKeyboardWillHideNotification, nullptr,
                         [weak](const ui::Notification&) {
                           // Will-hide always returns to the top, whatever the offset was before
                           // the keyboard showed.
                           if (auto scroll = weak.lock()) scroll->setContentOffset({0, 0}, true);
                         }),
  };
}

void pushAfterRunningTransition(const std::shared_ptr<ui::UIViewController>& screen,
                                std::shared_ptr<ui::UIViewController> next) {
  if (!screen || !next) return;
  std::weak_ptr<ui::UIViewController> weak = screen;
  // `next` is held strongly so it survives until the push, while the screen is looked up again at
  // push time and may be gone by then.
  auto push = [weak, next] {
    auto self = weak.lock();
    auto navigation = self ? self->navigationController() : nullptr;
    if (navigation) navigation->pushViewController(next, true);
  };
  if (auto coordinator = screen->transitionCoordinator()) {
    // With no animation of its own, the coordinator only runs push as its completion, after the
    // running transition ends.
    coordinator->animate(nullptr, push);
    return;
  }
  push();
}

ui::UIFont fontOrSystem(const std::string& name, double size) {
  if (auto font = ui::UIFont::named(name, size)) return *font;
  return ui::UIFont::systemFont(size);
}

void attachDismissKeyboard(const std::shared_ptr<ui::UIViewController>& screen) {
  auto tap = std::make_shared<ui::UITapGestureRecognizer>();
  tap->cancelsTouchesInView = false;
  tap->addAction(dismissKeyboardAction(screen));
  screen->view()->addGestureRecognizer(tap);
}

}  // namespace talvex::contact_steps
