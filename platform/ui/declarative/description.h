// A text description of a laid-out declarative tree, for tests and the example host: one line per
// shown text, button, image and tab view, and per other node with an accessibility identifier,
// indented by depth; a tab view describes its selected page only. Stacks, spacers, fills and the
// views behind a node add no line.
//
//   TabView page 1 of 3, dots
//     Image "personalIdStepImage1"
//     Text #stepText "Scan your national ID"
//   Button #skipButton "Skip"
// Thread contract: a pure function on values; called on the main queue.
#ifndef PLATFORM_UI_DECLARATIVE_DESCRIPTION_H_
#define PLATFORM_UI_DECLARATIVE_DESCRIPTION_H_

#include <string>

#include "platform/ui/declarative/node.h"

namespace platform::ui::declarative {

std::string describeTree(const Node& laidOut);

}  // namespace platform::ui::declarative

#endif  // PLATFORM_UI_DECLARATIVE_DESCRIPTION_H_
