// The outlet a screen cannot work without: a nib that lacks it is a build fault of the framework,
// which stops the process with the screen's class and the outlet's name.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_REQUIRED_OUTLET_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_REQUIRED_OUTLET_H_

#include <memory>
#include <string>

#include "TalvexFramework/core/fatal_error.h"
#include "platform/ui/view_controller.h"

namespace talvex {

template <class T>
std::shared_ptr<T> requiredOutlet(const platform::ui::UIViewController& screen, const std::weak_ptr<T>& outlet,
                                  const char* name) {
  auto shown = outlet.lock();
  if (!shown) fatalError(screen.className() + ": missing outlet " + name);
  return shown;
}

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_REQUIRED_OUTLET_H_
