// An outlet a screen cannot work without: the view, or a fatal trap that names the screen and the
// outlet ("<screen>: outlet <name> is not connected"), as a nib that lacks the view is a
// programming error.
//
//   requireOutlet(talvexLogo, "SplashViewController", "talvexLogo")->setTintColor(primaryColor());
//
// Thread contract: main queue only (outlets are).
#ifndef TALVEXFRAMEWORK_UIKIT_BASE_REQUIRE_OUTLET_H_
#define TALVEXFRAMEWORK_UIKIT_BASE_REQUIRE_OUTLET_H_

#include <memory>
#include <string>
#include <string_view>

#include "TalvexFramework/core/fatal_error.h"

namespace talvex {

template <class T>
std::shared_ptr<T> requireOutlet(const std::weak_ptr<T>& outlet, std::string_view screen, std::string_view name) {
  auto view = outlet.lock();
  if (!view) fatalError(std::string(screen) + ": outlet " + std::string(name) + " is not connected");
  return view;
}

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_BASE_REQUIRE_OUTLET_H_
