/*
 * Builds the indented text outline of a view tree, a controller or a window by a depth-first walk.
 * describeTree turns each view into at most one line and hands any view owned by a controller to
 * describeController. describeController prints the controller's class name, then walks its
 * loaded, visible root view one level deeper. The isControllerRoot flag keeps that root view from
 * printing a line of its own and from handing itself back to its owner. Each public entry point
 * asserts the main queue and starts from an empty string.
 */
#include "platform/ui/view_description.h"

#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/view_controller.h"
#include "platform/ui/window.h"

namespace platform::ui {
namespace {

void line(std::string& out, int depth, const std::string& text) {
  // Two spaces per level: depth 3 gives six spaces before the text.
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += text;
  out += '\n';
}

void describeTree(const UIView& view, int depth, std::string& out, bool isControllerRoot);

void describeController(UIViewController& controller, int depth, std::string& out) {
  line(out, depth, controller.className());
  if (auto root = controller.viewIfLoaded(); root && root->isVisibleInTree()) describeTree(*root, depth + 1, out, true);
}

void describeTree(const UIView& view, int depth, std::string& out, bool isControllerRoot) {
  // A view with alpha at or below 0.01 counts as not shown, and its whole subtree is left out with
  // it.
  if (view.isHidden() || view.alpha <= 0.01) return;
  if (!isControllerRoot) {
    // A view owned by a controller is described through that controller, which then calls back
    // here with isControllerRoot set so the same view is not handed over again.
    if (auto owner = view.owningViewController()) {
      describeController(*owner, depth, out);
      return;
    }
  }
  const auto name = view.className();
  const auto details = view.describeDetails();
  const bool plain = name == "UIView" && view.accessibilityIdentifier.empty() && details.empty();
  if (!plain && !isControllerRoot) {
    std::string text = name;
    if (!view.accessibilityIdentifier.empty()) text += " #" + view.accessibilityIdentifier;
    if (!details.empty()) text += " " + details;
    line(out, depth, text);
  }
  // A plain container or a controller's root printed no line of its own, so its content and
  // children stay at its depth instead of going one deeper.
  const int childDepth = plain || isControllerRoot ? depth : depth + 1;
  for (const auto& content : view.describeContent()) line(out, childDepth, content);
  for (const auto& child : view.subviews()) describeTree(*child, childDepth, out, false);
}

}  // namespace

std::string describeView(const UIView& view) {
  dispatch::assertOnMainQueue();
  std::string out;
  describeTree(view, 0, out, false);
  return out;
}

std::string describeViewController(UIViewController& controller) {
  dispatch::assertOnMainQueue();
  std::string out;
  describeController(controller, 0, out);
  return out;
}

std::string describeWindow(const UIWindow& window) {
  dispatch::assertOnMainQueue();
  std::string out;
  auto root = window.rootViewController();
  if (!root) return out;
  describeController(*root, 0, out);
  // Follows the chain of presented controllers, each one over the last, until a controller
  // presents nothing.
  for (auto presented = root->presentedViewController(); presented; presented = presented->presentedViewController()) {
    out += "presented ";
    describeController(*presented, 0, out);
  }
  return out;
}

}  // namespace platform::ui
