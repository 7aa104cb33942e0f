// Helpers for views that build their hierarchy in code: several subviews at once (part of the
// framework's interface), a view from one of the framework's nibs, and pinning to the superview.
// Thread contract: main queue only, like the views.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_VIEW_HELPERS_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_VIEW_HELPERS_H_

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/view.h"

namespace talvex {

// UIView.addSubviews(_:): adds each view as a subview of `view`, in order (a later one lies above
// an earlier one). An empty list changes nothing.
void addSubviews(platform::ui::UIView& view, const std::vector<std::shared_ptr<platform::ui::UIView>>& subviews);

// Instantiates the nib `named` of the framework bundle with `owner` as its owner (which connects
// the nib's outlets to it) and answers its first top-level view, or null when the nib has no
// top-level object or the first one is no view. A nib that does not exist stops the process, as
// the platform's exception does.
std::shared_ptr<platform::ui::UIView> loadFromNib(platform::ui::UIView& owner, std::string_view named);

// Turns the view's autoresizing-mask translation off and activates four constraints pinning its
// leading, trailing, top and bottom edges to the superview's (constant 0, in that order). A view
// without superview is left as it is.
void pinToSuperviewEdges(platform::ui::UIView& view);

// For nibs built in code, whose views carry their outlet or field names as accessibility
// identifiers:
//   auto title = named<UILabel>("titleLabel", CGRect{24, 120, 320, 32});   // a new view
//   auto field = named(CustomTextField::make(coder), "passwordTF", frame);   // a view made elsewhere
template <class T, class... Args>
std::shared_ptr<T> named(std::string identifier, Args&&... args) {
  auto view = std::make_shared<T>(std::forward<Args>(args)...);
  view->accessibilityIdentifier = std::move(identifier);
  return view;
}
template <class T>
std::shared_ptr<T> named(std::shared_ptr<T> view, std::string identifier, platform::ui::CGRect frame) {
  view->accessibilityIdentifier = std::move(identifier);
  view->setFrame(frame);
  return view;
}

// The root of a full-screen nib built in code: the screen's bounds, identified as "view".
std::shared_ptr<platform::ui::UIView> nibRootView();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_VIEW_HELPERS_H_
