/*
 * Holds the device's interface style and sends traitCollectionDidChange when that style or a
 * controller's override changes. Both setters first record each affected controller with its
 * current traits, apply the change, then compare each controller's traits with the record and
 * notify only those that differ. Traits are computed on demand, so the record must be taken before
 * the change for the comparison to see anything.
 */
#include "platform/ui/trait_collection.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/view_controller.h"
#include "platform/ui/window.h"

namespace platform::ui {
namespace {

UIUserInterfaceStyle deviceStyle = UIUserInterfaceStyle::light;

using Snapshot = std::vector<std::pair<std::shared_ptr<UIViewController>, UITraitCollection>>;

// The controller, its children and what it presents, with their traits now.
void collect(const std::shared_ptr<UIViewController>& c, Snapshot& into) {
  if (!c) return;
  into.emplace_back(c, c->traitCollection());
  for (const auto& child : c->children()) collect(child, into);
  // Presented controllers are followed only from controllers without a parent.
  if (!c->parent()) collect(c->presentedViewController(), into);
}

// Runs `change`, then tells every collected controller whose traits changed.
void changeAndNotify(const Snapshot& before, const std::function<void()>& change) {
  change();
  for (const auto& [controller, previous] : before) {
    // A controller whose style is fixed by an override sees no difference and gets no call.
    if (controller->traitCollection() != previous) controller->traitCollectionDidChange(previous);
  }
}

}  // namespace

UIUserInterfaceStyle UITraitCollection::deviceUserInterfaceStyle() { return deviceStyle; }

void UITraitCollection::setDeviceUserInterfaceStyle(UIUserInterfaceStyle style) {
  dispatch::assertOnMainQueue();
  // unspecified is stored as light, so the device style is never unspecified.
  if (style == UIUserInterfaceStyle::unspecified) style = UIUserInterfaceStyle::light;
  Snapshot before;
  for (const auto& window : UIWindow::visibleWindows()) collect(window->rootViewController(), before);
  changeAndNotify(before, [style] { deviceStyle = style; });
}

void UIViewController::setOverrideUserInterfaceStyle(UIUserInterfaceStyle style) {
  dispatch::assertOnMainQueue();
  Snapshot before;
  // Only this controller, its children and, when it has no parent, what it presents are checked.
  collect(std::static_pointer_cast<UIViewController>(shared_from_this()), before);
  changeAndNotify(before, [this, style] { overrideStyle_ = style; });
}

}  // namespace platform::ui
