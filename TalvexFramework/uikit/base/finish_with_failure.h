// Ends the framework after a failure that the applicant chose to leave on (the splash screen's
// "exit"): tells the host and closes the framework.
//
//   finishWithFailure(*error, splashScreen);
//
// Thread contract: main queue (the host's talvexDidFail runs there).
#ifndef TALVEXFRAMEWORK_UIKIT_BASE_FINISH_WITH_FAILURE_H_
#define TALVEXFRAMEWORK_UIKIT_BASE_FINISH_WITH_FAILURE_H_

#include <memory>

namespace platform::ui {
class UIViewController;
}  // namespace platform::ui

namespace talvex {

class TalvexError;

// Calls the host's talvexDidFail, when the host gave a listener, with the error's message (the
// text key itself, not its text) and no applicant id; then asks `presenter` to dismiss, animated.
// A missing configuration record is a fatal trap; a null presenter dismisses nothing.
void finishWithFailure(const TalvexError& error, const std::shared_ptr<platform::ui::UIViewController>& presenter);

// The same for an applicant who leaves ("exit", "cancel", a close button) with no message shown:
// the host's talvexDidFail gets the text of "closedByApplicant" in the session's language.
void finishClosedByApplicant(const std::shared_ptr<platform::ui::UIViewController>& presenter);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_BASE_FINISH_WITH_FAILURE_H_
