// The error popup of the compliance checks and the contract sections: an AuthError offers only
// "exit"; any other failure offers "retry" (which runs `retry`) and "exit". "exit" reports the
// failure to the host and closes the framework.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_RETRY_OR_EXIT_POPUP_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_RETRY_OR_EXIT_POPUP_H_

#include <functional>
#include <memory>

#include "TalvexFramework/networking/errors/talvex_error.h"
#include "platform/ui/view_controller.h"

namespace talvex {

void presentRetryOrExitPopup(platform::ui::UIViewController& screen, const std::shared_ptr<const TalvexError>& error,
                             std::function<void()> retry);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_RETRY_OR_EXIT_POPUP_H_
