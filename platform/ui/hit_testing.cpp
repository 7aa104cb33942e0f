/*
 * touchBlocker() checks the window's state, then walks from the view up to its window. At each
 * level it moves the centre into the superview's coordinates and hit-tests every sibling drawn
 * above at that point. The first obstruction becomes the message, which checkTouchReaches() hands
 * to the installed handler or to the default one, which aborts.
 */
#include "platform/ui/hit_testing.h"

#include <cstdio>
#include <cstdlib>

#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/view.h"
#include "platform/ui/window.h"

namespace platform::ui {
namespace {

// Half-open: a 100-wide frame at x 0 contains x 99.9 but not 100, and a frame of zero or negative
// size contains nothing.
bool contains(const CGRect& rect, CGPoint p) {
  return rect.size.width > 0 && rect.size.height > 0 && p.x >= rect.minX() && p.x < rect.maxX() && p.y >= rect.minY() &&
         p.y < rect.maxY();
}

bool takesTouches(const UIView& view) { return !view.isHidden() && view.alpha > 0.01 && view.isUserInteractionEnabled; }

ImpossibleInputHandler& handler() {
  static ImpossibleInputHandler current;
  return current;
}

void defaultHandler(const std::string& message) {
  std::fprintf(stderr, "Impossible input: %s\n", message.c_str());
  std::abort();
}

}  // namespace

std::shared_ptr<UIView> hitTest(const std::shared_ptr<UIView>& root, CGPoint point) {
  if (!root || !takesTouches(*root) || !contains(root->frame(), point)) return nullptr;
  // Moves the point into root's own coordinates: a root at (10, 20) turns (15, 25) into (5, 5) for
  // its children.
  const CGPoint local{point.x - root->frame().minX(), point.y - root->frame().minY()};
  const auto& children = root->subviews();
  // Later subviews are drawn on top, so they are tried first.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (auto hit = hitTest(*it, local)) return hit;
  }
  return root;
}

std::string describeForInput(const UIView& view) {
  std::string name = view.className();
  if (!view.accessibilityIdentifier.empty()) name += " \"" + view.accessibilityIdentifier + "\"";
  return name;
}

std::optional<std::string> touchBlocker(const UIView& view) {
  dispatch::assertOnMainQueue();
  auto window = view.window();
  if (!window) return "it is in no window";
  if (!window->isVisible() || !window->isKeyWindow()) return "its window is not the key window";
  if (window->isTransitioning()) return "a transition is running in its window";
  // The chain up to the window: each must be shown and take touches; the centre, in each
  // superview's coordinates, is hit-tested against the views drawn above.
  CGPoint centre{view.bounds().midX(), view.bounds().midY()};
  for (const UIView* node = &view; node != window.get();) {
    if (node->isHidden()) return describeForInput(*node) + " is hidden";
    if (node->alpha <= 0.01) return describeForInput(*node) + " is transparent";
    if (!node->isUserInteractionEnabled) return describeForInput(*node) + " takes no touches";
    auto parent = node->superview();
    if (!parent) return "it is in no window";
    // Moves the centre into the parent's coordinates: a 40 by 40 view at (100, 50) has centre (20,
    // 20), which becomes (120, 70).
    centre = {centre.x + node->frame().minX(), centre.y + node->frame().minY()};
    const auto& siblings = parent->subviews();
    bool above = false;
    // Only siblings after the node in subviews lie above it; earlier ones are passed over until
    // the node is found.
    for (const auto& sibling : siblings) {
      if (above) {
        if (auto hit = hitTest(sibling, centre)) return describeForInput(*hit) + " covers it";
      } else if (sibling.get() == node) {
        above = true;
      }
    }
    node = parent.get();
  }
  if (window->isHidden()) return "its window is hidden";
  return std::nullopt;
}

ImpossibleInputHandler setImpossibleInputHandler(ImpossibleInputHandler replacement) {
  auto previous = std::move(handler());
  handler() = std::move(replacement);
  return previous;
}

void reportImpossibleInput(const std::string& message) {
  // Calls a copy of the handler, so a handler that replaces itself does not destroy the function
  // that is running.
  if (auto current = handler()) {
    current(message);
    return;
  }
  defaultHandler(message);
}

bool checkTouchReaches(const UIView& view, const char* what) {
  auto blocker = touchBlocker(view);
  if (!blocker) return true;
  reportImpossibleInput(std::string(what) + " on " + describeForInput(view) +
                        ", which no finger can reach: " + *blocker);
  return false;
}

}  // namespace platform::ui
