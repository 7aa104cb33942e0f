// A text description of what a screen shows, for tests and the example host: one line per shown
// element, indented by depth. A line gives the class name, "#" and the accessibility identifier
// when set, and the element's details (label texts, button titles and enabled state, field texts
// and placeholders), then the lines of what the view draws itself (a hosted declarative tree, one
// level deeper). Hidden or fully transparent views are left out with their subtrees; plain
// container views without an identifier add no line of their own. Controllers show as their class
// name, with their views below; a window lists its root, then each presented controller on top,
// marked "presented".
// Thread contract: main queue only.
#ifndef PLATFORM_UI_VIEW_DESCRIPTION_H_
#define PLATFORM_UI_VIEW_DESCRIPTION_H_

#include <string>

namespace platform::ui {

class UIView;
class UIViewController;
class UIWindow;

std::string describeView(const UIView& view);
std::string describeViewController(UIViewController& controller);
std::string describeWindow(const UIWindow& window);

}  // namespace platform::ui

#endif  // PLATFORM_UI_VIEW_DESCRIPTION_H_
