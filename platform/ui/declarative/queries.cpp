/*
 * Answers queries over the shown part of a tree with one pre-order walk. Each node is visited
 * first, then the views of its Background modifiers in the order applied, then its children; a tab
 * view descends only into its selected page. A false return from the visitor stops the whole walk,
 * which findFirst uses to stop at the first match.
 */
#include "platform/ui/declarative/queries.h"

namespace platform::ui::declarative {
namespace {

// Returns false once the visitor asks to stop, so every level above returns at once without
// visiting the remaining siblings.
bool walk(const Node& node, const std::function<bool(const Node&)>& visit) {
  if (!visit(node)) return false;
  for (const auto& background : node.all<Background>()) {
    for (const auto& view : background.content) {
      if (!walk(view, visit)) return false;
    }
  }
  if (node.kind == NodeKind::pager) {
    const int selected = selectedPageIndex(node);
    // selected is negative only for a tab view without pages.
    return selected < 0 || walk(node.children[static_cast<std::size_t>(selected)], visit);
  }
  for (const auto& child : node.children) {
    if (!walk(child, visit)) return false;
  }
  return true;
}

const Node* findFirst(const Node& root, const std::function<bool(const Node&)>& matches) {
  const Node* found = nullptr;
  // Records the match and returns false to halt, so the result is the first in pre-order, with
  // backgrounds before children.
  walk(root, [&](const Node& node) {
    if (matches(node)) found = &node;
    return found == nullptr;
  });
  return found;
}

}  // namespace

void visitShown(const Node& root, const std::function<bool(const Node&)>& visit) { walk(root, visit); }

const Node* findShown(const Node& root, std::string_view identifier) {
  return findFirst(root, [identifier](const Node& node) { return node.identifier == identifier; });
}

const Node* findShown(const Node& root, NodeKind kind) {
  return findFirst(root, [kind](const Node& node) { return node.kind == kind; });
}

int selectedPageIndex(const Node& pager) {
  if (pager.children.empty()) return -1;
  // Without a binding, the tab view looks for tag 0. With tags 10 and 20, selection 20 gives index
  // 1, while selection 5 matches nothing and falls back to page 0.
  const int selection = pager.selection ? pager.selection->get() : 0;
  for (std::size_t i = 0; i < pager.children.size(); ++i) {
    const auto* tag = pager.children[i].modifier<Tag>();
    if (tag && tag->value == selection) return static_cast<int>(i);
  }
  return 0;
}

bool showsPageDots(const Node& pager) {
  const auto* style = pager.modifier<PageTabViewStyle>();
  const auto mode = style ? style->indexDisplayMode : PageIndexDisplayMode::automatic;
  switch (mode) {
    case PageIndexDisplayMode::automatic:
      return pager.children.size() > 1;
    case PageIndexDisplayMode::always:
      return !pager.children.empty();
    case PageIndexDisplayMode::never:
      return false;
  }
  return false;
}

}  // namespace platform::ui::declarative
