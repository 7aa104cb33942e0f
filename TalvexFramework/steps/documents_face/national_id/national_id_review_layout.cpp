/*
 * Builds the parts the national-ID review screens share: a tap on the screen's view that dismisses
 * the keyboard, data rows placed on a root view, and titled buttons.
 */
#include "TalvexFramework/steps/documents_face/national_id/national_id_review_layout.h"

#include "TalvexFramework/core/helpers/view_controller_extensions.h"
#include "TalvexFramework/core/localization/localized.h"
#include "platform/ui/gesture_recognizer.h"

namespace talvex {

namespace ui = platform::ui;

void addEndEditingTap(ui::UIViewController& screen) {
  auto tap = std::make_shared<ui::UITapGestureRecognizer>();
  // Keeping touches uncancelled lets taps still reach the rows and buttons under the recognizer,
  // so the gesture only ends editing.
  tap->cancelsTouchesInView = false;
  tap->addAction(dismissKeyboardAction(screen.sharedAs<ui::UIViewController>()));
  screen.view()->addGestureRecognizer(tap);
}

std::shared_ptr<DataItemView> addReviewRow(ui::UIView& root, const char* id, double top) {
  // Every row sits at x 24 and is 342 wide and 64 high; only the top varies between callers.
  auto row = DataItemView::make({24, top, 342, 64});
  row->accessibilityIdentifier = id;
  root.addSubview(row);
  return row;
}

// The button is not added to any view here; addReviewButtons adds it after wiring its target.
std::shared_ptr<CustomButton> makeReviewButton(const char* id, ui::CGRect frame, const char* titleKey) {
  auto button = std::make_shared<CustomButton>(frame);
  button->accessibilityIdentifier = id;
  button->setTitle(localized(titleKey), ui::UIControlState::normal);
  return button;
}

}  // namespace talvex
