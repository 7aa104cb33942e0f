// Small pieces that the verification screens of both flows share (internal; .cpp files only).
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_CHECKS_INTERNAL_CHECK_SCREEN_KIT_H_
#define TALVEXFRAMEWORK_FLOWS_CHECKS_INTERNAL_CHECK_SCREEN_KIT_H_

#include <memory>
#include <string>

#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "platform/ui/font.h"
#include "platform/ui/view_controller.h"

namespace talvex::internal {

// The font `name` at `size`, else the system font at that size.
inline platform::ui::UIFont fontNamed(const std::string& name, double size) {
  return platform::ui::UIFont::named(name, size).value_or(platform::ui::UIFont::systemFont(size));
}

// A tap anywhere on the screen's view ends editing; touches still reach the controls.
void addDismissKeyboardTap(platform::ui::UIViewController& screen);

// The registry entry `key` (a missing or mistyped entry is the registry's fatal trap).
template <class T>
std::shared_ptr<T> resolved(const char* key) {
  return DIContainer::shared().resolve<T>(key);
}

// An outlet the screen cannot work without.
template <class T>
std::shared_ptr<T> requireOutlet(const std::weak_ptr<T>& outlet, const char* screen, const char* name) {
  auto view = outlet.lock();
  if (!view) fatalError(std::string(screen) + ": outlet " + name + " is not connected");
  return view;
}

}  // namespace talvex::internal

#endif  // TALVEXFRAMEWORK_FLOWS_CHECKS_INTERNAL_CHECK_SCREEN_KIT_H_
