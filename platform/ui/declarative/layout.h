// Layout of a declarative tree, kept to the rules the framework's pages need:
// - z-stacks give each child the whole space and centre it; a tab view gives each page the whole
//   space and sets its pages side by side with the selected one in view (the next page to the
//   right, or to the left when laid out right to left);
// - v- and h-stacks set their children one after the other at their fitting sizes, with their
//   spacing between neighbours (8 points by default); spacers share the free space equally, and a
//   stack without spacers is centred; right to left, an h-stack runs from the right edge;
// - a geometry reader fills the space and places its content at its top leading corner;
// - a text or a button measures its text: half the font size per character, wrapped to the width
//   offered, 1.2 times the font size per line; an image takes its natural size, or the whole space
//   when resizable; colour fills take the whole space;
// - padding takes its insets off (leading and trailing follow the layout direction); a frame
//   clamps to its bounds (an infinite maximum takes all the space offered) and centres its content;
// - the layout direction of an environment modifier holds for its node and everything inside.
// Safe areas are not modelled: the root's space is the whole screen area.
// Thread contract: pure functions on values; the hosting controller calls them on the main queue.
#ifndef PLATFORM_UI_DECLARATIVE_LAYOUT_H_
#define PLATFORM_UI_DECLARATIVE_LAYOUT_H_

#include "platform/ui/declarative/node.h"

namespace platform::ui::declarative {

// A copy of `root` laid out in a space of `size` at the origin: geometry readers hold the content
// built for their size as their only child, and every node has its `rect` and `layoutDirection`.
Node layout(const Node& root, CGSize size);

// The size a node takes when offered `proposal`.
CGSize sizeThatFits(const Node& node, CGSize proposal);

}  // namespace platform::ui::declarative

#endif  // PLATFORM_UI_DECLARATIVE_LAYOUT_H_
