// Helpers for views that build their hierarchy in code: several subviews at once (part of the
// framework's interface), a view from one of the framework's nibs, pinning to the superview, and
// the pieces of nibs built in code (named views, their root, their outlets, their registration).
// Thread contract: main queue only, like the views; registerNibOnce is safe from any thread.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_VIEW_HELPERS_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_VIEW_HELPERS_H_

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ui/nib.h"
#include "platform/ui/scroll_view.h"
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
// loadFromNib, then the view fills `owner`'s bounds as its last subview. Answers the view, or null
// (and adds nothing) where loadFromNib has none.
std::shared_ptr<platform::ui::UIView> addNibContent(platform::ui::UIView& owner, std::string_view named);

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
// The scroll view over the whole screen that holds a form, so that the form can move up for the
// keyboard: identified as "scrollView" and added to `root`.
std::shared_ptr<platform::ui::UIScrollView> formScrollView(platform::ui::UIView& root);

// Registers `factory` as the nib `name` of `bundle` unless the bundle has a nib of that name
// already (one registered earlier, by the framework, a test or a host, stays). `factory` is a
// UINib::Factory or a UINib::ArchiveFactory.
template <class Factory>
void registerNibOnce(const std::string& name, const platform::foundation::Bundle* bundle, Factory factory) {
  if (!platform::ui::UINib::exists(name, bundle)) platform::ui::UINib::registerNib(name, bundle, std::move(factory));
}

// The outlets of a nib built in code: connect() hands a view to its outlet of the nib's owner when
// the owner is an `Owner` (a member, or a setter for an outlet that does more), and answers the view
// either way; any other owner, or none, gets nothing.
//
//   using Screen = PasswordViewController;
//   const NibOutlets<Screen> outlets(owner);
//   auto title = outlets.connect(&Screen::createPasswordLbl, named<UILabel>("createPasswordLbl", frame));
// and an outlet with a setter (here the popup's, in a NibOutlets<CustomPopupVC>):
//   auto second = outlets.connect(&CustomPopupVC::setSecondButton, named<CustomButton>("secondButton", frame));
template <class Owner>
class NibOutlets {
 public:
  explicit NibOutlets(platform::ui::UIResponder* owner) : owner_(dynamic_cast<Owner*>(owner)) {}

  // The owner, or null when it is no `Owner`.
  Owner* owner() const { return owner_; }

  template <class Outlet, class View>
  std::shared_ptr<View> connect(Outlet outlet, std::shared_ptr<View> view) const {
    if (owner_) {
      if constexpr (std::is_member_function_pointer_v<Outlet>) {
        std::invoke(outlet, *owner_, view);
      } else {
        std::invoke(outlet, *owner_) = view;
      }
    }
    return view;
  }

 private:
  Owner* owner_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_VIEW_HELPERS_H_
