// Building blocks of the phone and e-mail scenes, which the storyboards' factories make in code:
// each control carries its outlet name as accessibility identifier (made with `named` of
// uikit/controls/view_helpers.h), and the keyboard moves the form's scroll view.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_SCENE_VIEWS_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_SCENE_VIEWS_H_

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/label.h"
#include "platform/ui/notification_center.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/view_controller.h"

namespace talvex::contact_steps {

// The code screens' label of where the code went: outlet `name` reading `text` in `font`, in the
// secondary colour.
std::shared_ptr<platform::ui::UILabel> targetLabel(std::string name, std::string text, platform::ui::UIFont font);

// The root view of a form scene, of the screen's size, with the scroll view "scrollView" on it,
// which follows the root's size.
struct FormRoot {
  std::shared_ptr<platform::ui::UIView> root;
  std::shared_ptr<platform::ui::UIScrollView> scroll;
};
FormRoot makeFormRoot();

// The keyboard's did-show moves `scrollView` to (0, `shownOffset`), its will-hide back to (0, 0),
// both animated. The observations live as long as the returned tokens; they hold the scroll view
// weakly.
std::vector<std::shared_ptr<platform::ui::NotificationCenter::Token>> observeKeyboard(
    const std::shared_ptr<platform::ui::UIScrollView>& scrollView, platform::ui::CGFloat shownOffset);

// Pushes `next` on `screen`'s navigation controller, animated, once the transition running in its
// window has ended (at once when none runs): a reply can come while the popup that started the
// request is still closing. Holds the screen weakly: nothing happens when it is gone by then.
void pushAfterRunningTransition(const std::shared_ptr<platform::ui::UIViewController>& screen,
                                std::shared_ptr<platform::ui::UIViewController> next);

// The font `name` at `size`, or the system font of that size when there is no such font.
platform::ui::UIFont fontOrSystem(const std::string& name, double size);

// A tap anywhere on the screen's view ends editing, without cancelling the touches of controls.
void attachDismissKeyboard(const std::shared_ptr<platform::ui::UIViewController>& screen);

}  // namespace talvex::contact_steps

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_SCENE_VIEWS_H_
