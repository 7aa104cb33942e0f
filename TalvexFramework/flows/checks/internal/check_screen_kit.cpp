/*
 * Builds the keyboard-dismiss tap. Each call adds one new recognizer to the screen's root view
 * that fires the shared dismiss-keyboard action, so calling it twice on one screen stacks two
 * recognizers.
 */
#include "TalvexFramework/flows/checks/internal/check_screen_kit.h"

#include "TalvexFramework/core/helpers/view_controller_extensions.h"
#include "platform/ui/gesture_recognizer.h"

namespace talvex::internal {

void addDismissKeyboardTap(platform::ui::UIViewController& screen) {
  auto tap = std::make_shared<platform::ui::UITapGestureRecognizer>();
  // Left false so the recognizer does not cancel the touch, and a button or field under the tap
  // still fires.
  tap->cancelsTouchesInView = false;
  tap->addAction(dismissKeyboardAction(screen.sharedAs<platform::ui::UIViewController>()));
  screen.view()->addGestureRecognizer(tap);
}

}  // namespace talvex::internal
