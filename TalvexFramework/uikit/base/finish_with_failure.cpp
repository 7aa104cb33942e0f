/*
 * Tells the host's listener that the session failed and then dismisses the presenting screen once
 * any running transition ends. Both functions read the listener from the init model held by
 * Globales; when no listener is set, only the dismissal happens.
 */
#include "TalvexFramework/uikit/base/finish_with_failure.h"

#include "TalvexFramework/core/helpers/view_controller_extensions.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/state/globales.h"
#include "TalvexFramework/networking/errors/talvex_error.h"
#include "platform/ui/view_controller.h"

namespace talvex {

// The error's message goes to the host without localized(), unlike finishClosedByApplicant. No
// applicant id is sent.
void finishWithFailure(const TalvexError& error, const std::shared_ptr<platform::ui::UIViewController>& presenter) {
  TalvexInitModel model = Globales::shared().requireInitModel();
  if (const auto& listener = model.talvexCallback()) {
    listener->talvexDidFail(internal::makeErrorModel(error.message(), std::nullopt));
  }
  // Called from a popup's button while the popup is still closing: the framework closes after it.
  dismissAfterRunningTransition(presenter);
}

// The single fixed reason is passed through localized(), so the host gets text rather than a key.
void finishClosedByApplicant(const std::shared_ptr<platform::ui::UIViewController>& presenter) {
  TalvexInitModel model = Globales::shared().requireInitModel();
  if (const auto& listener = model.talvexCallback()) {
    listener->talvexDidFail(internal::makeErrorModel(localized("closedByApplicant"), std::nullopt));
  }
  dismissAfterRunningTransition(presenter);
}

}  // namespace talvex
