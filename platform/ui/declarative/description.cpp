/*
 * Builds the description by walking the tree depth-first. lineOf() gives a node's line, or an
 * empty one when the node adds none. describe() indents each line by two spaces per depth, and a
 * node without a line leaves its children at its own depth. A tab view recurses only into its
 * selected page.
 */
#include "platform/ui/declarative/description.h"

#include "platform/ui/declarative/queries.h"

namespace platform::ui::declarative {
namespace {

std::string withIdentifier(std::string line, const Node& node) {
  if (!node.identifier.empty()) line += " #" + node.identifier;
  return line;
}

std::string lineOf(const Node& node) {
  switch (node.kind) {
    case NodeKind::text:
      return withIdentifier("Text", node) + " \"" + node.text + "\"";
    case NodeKind::button:
      return withIdentifier("Button", node) + " \"" + node.text + "\"";
    case NodeKind::image:
      // An image node whose image did not resolve gets a " (missing)" suffix.
      return withIdentifier("Image", node) + " \"" + node.text + "\"" + (node.image ? "" : " (missing)");
    case NodeKind::pager: {
      std::string line = withIdentifier("TabView", node);
      if (node.children.empty()) return line + " no pages";
      // Pages are shown 1-based: index 0 of 3 pages reads "page 1 of 3".
      line += " page " + std::to_string(selectedPageIndex(node) + 1) + " of " + std::to_string(node.children.size());
      return showsPageDots(node) ? line + ", dots" : line;
    }
    default:
      // A node of any other kind without an identifier adds no line.
      return node.identifier.empty() ? std::string() : withIdentifier("View", node);
  }
}

void describe(const Node& node, int depth, std::string& out) {
  const auto line = lineOf(node);
  int childDepth = depth;
  if (!line.empty()) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += line;
    out += '\n';
    childDepth = depth + 1;
  }
  if (node.kind == NodeKind::pager) {
    const int selected = selectedPageIndex(node);
    // A negative selection describes no page.
    if (selected >= 0) describe(node.children[static_cast<std::size_t>(selected)], childDepth, out);
    return;
  }
  for (const auto& child : node.children) describe(child, childDepth, out);
}

}  // namespace

std::string describeTree(const Node& laidOut) {
  std::string out;
  describe(laidOut, 0, out);
  return out;
}

}  // namespace platform::ui::declarative
