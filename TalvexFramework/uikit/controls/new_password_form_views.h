// The views of the new-password form that the forget and update flows' new-password screens load
// from their nibs: the title "createPasswordLbl", the secure fields "passwordTF" and
// "reTypePasswordTF", each with its eye picture ("passowrdEyeImage", "retypePasswordEyeImage",
// touchable), and "submitButton", in a "scrollView" that fills the root view.
//
//   const auto form = makeNewPasswordFormViews(coder);
//   if (auto* screen = dynamic_cast<UpdatePasswordViewController*>(owner)) connectNewPasswordForm(*screen, form);
//   return {form.root};
//
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_NEW_PASSWORD_FORM_VIEWS_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_NEW_PASSWORD_FORM_VIEWS_H_

#include <memory>

#include "TalvexFramework/uikit/controls/talvex_buttons.h"
#include "TalvexFramework/uikit/controls/text_field/custom_text_field.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/nib.h"
#include "platform/ui/scroll_view.h"

namespace talvex {

struct NewPasswordFormViews {
  std::shared_ptr<platform::ui::UIView> root;
  std::shared_ptr<platform::ui::UIScrollView> scroll;
  std::shared_ptr<platform::ui::UILabel> title;
  std::shared_ptr<CustomTextField> password;
  std::shared_ptr<platform::ui::UIImageView> passwordEye;
  std::shared_ptr<CustomTextField> retype;
  std::shared_ptr<platform::ui::UIImageView> retypeEye;
  std::shared_ptr<TalvexCustomButton> submit;
};

// Builds the form from the nib's coder.
NewPasswordFormViews makeNewPasswordFormViews(const platform::ui::NSCoder& coder);

// Fills `screen`'s outlets of the same names and sends the submit button's taps to its
// submitButtonAction.
template <class Screen>
void connectNewPasswordForm(Screen& screen, const NewPasswordFormViews& form) {
  screen.scrollView = form.scroll;
  screen.createPasswordLbl = form.title;
  screen.passwordTF = form.password;
  screen.passowrdEyeImage = form.passwordEye;
  screen.reTypePasswordTF = form.retype;
  screen.retypePasswordEyeImage = form.retypeEye;
  screen.submitButton = form.submit;
  form.submit->addTarget(screen.template sharedAs<Screen>(), &Screen::submitButtonAction, platform::ui::touchUpInside);
}

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_NEW_PASSWORD_FORM_VIEWS_H_
