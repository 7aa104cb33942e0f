// Reading a laid-out declarative tree (layout.h). A node is shown unless it sits on a page of a tab
// view other than the selected one; the views behind a node (its background) count as shown.
// Thread contract: pure functions on values; called on the main queue.
#ifndef PLATFORM_UI_DECLARATIVE_QUERIES_H_
#define PLATFORM_UI_DECLARATIVE_QUERIES_H_

#include <functional>
#include <string_view>

#include "platform/ui/declarative/node.h"

namespace platform::ui::declarative {

// Visits the shown nodes, each before its content; stops when `visit` returns false.
void visitShown(const Node& root, const std::function<bool(const Node&)>& visit);
// The first shown node with that accessibility identifier, or null.
const Node* findShown(const Node& root, std::string_view identifier);
// The first shown node of that kind, or null.
const Node* findShown(const Node& root, NodeKind kind);

// The index of the tab view's page shown: the page whose tag equals the selection, else the first;
// -1 without pages.
int selectedPageIndex(const Node& pager);
// Whether the tab view shows its page dots: automatic shows them for more than one page, always
// for any page at all, never not at all.
bool showsPageDots(const Node& pager);

}  // namespace platform::ui::declarative

#endif  // PLATFORM_UI_DECLARATIVE_QUERIES_H_
