// The nibs of the screens that replace the account password (NewPasswordForm) and register the
// device (NewDeviceForm), registered under each screen's class name in the framework bundle. Each
// names its views after the outlets it fills, so tests and the example host find every control by
// its field name.
// Thread contract: registration is safe from any thread.
#ifndef TALVEXFRAMEWORK_FLOWS_CREDENTIALS_CREDENTIAL_NIBS_H_
#define TALVEXFRAMEWORK_FLOWS_CREDENTIALS_CREDENTIAL_NIBS_H_

#include <string>

#include "platform/ui/types.h"

namespace talvex {

// The title, the two password fields with their eyes and the submit button, in a scroll view.
void registerNewPasswordNib(const std::string& name);
// The device picture alone, drawn in `pictureMode`: the forget screen keeps the picture's
// proportions (aspect-fit), the update screen fills its frame (scale-to-fill).
void registerNewDeviceNib(const std::string& name, platform::ui::UIViewContentMode pictureMode);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_CREDENTIALS_CREDENTIAL_NIBS_H_
