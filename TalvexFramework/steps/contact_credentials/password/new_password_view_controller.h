// The form of the screens that replace the account password (the forget flow's and the update
// flow's): a new password typed twice under the password rules. The retyped copy is checked
// against the latest password at every edit of either field; submitting refreshes the texts under
// both fields while either rule fails and sends otherwise. Each eye image shows or hides its own
// field, and a tap anywhere else ends editing. What is sent, and what follows, is the screen's own.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_PASSWORD_NEW_PASSWORD_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_PASSWORD_NEW_PASSWORD_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/core/validators/password_validator.h"
#include "TalvexFramework/core/validators/retype_password_validator.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/text_field/custom_text_field.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"

namespace talvex {

class NewPasswordViewController : public BaseViewController {
 public:
  // Outlets, set by the screen's nib: the form,
  std::weak_ptr<platform::ui::UILabel> createPasswordLbl;
  std::weak_ptr<CustomTextField> passwordTF;
  std::weak_ptr<CustomTextField> reTypePasswordTF;
  std::weak_ptr<platform::ui::UIButton> submitButton;
  // and the eye at the trailing end of each field.
  std::weak_ptr<platform::ui::UIImageView> passowrdEyeImage;
  std::weak_ptr<platform::ui::UIImageView> retypePasswordEyeImage;

  // Refreshes the texts under both fields while either rule fails; sends otherwise.
  void submitButtonAction();
  void showHidePasswordField();
  void showHideReTypePasswordField();

 protected:
  NewPasswordViewController(std::optional<std::string> nibName,
                            std::shared_ptr<const platform::foundation::Bundle> bundle);

  // The view model's rules: the password's, and the retyped copy's, which every edit of the
  // password replaces.
  struct Rules {
    const std::shared_ptr<PasswordValidator>& password;
    std::shared_ptr<ReTypePasswordValidator>& retype;
  };
  virtual Rules rules() = 0;
  // Sends the screen's request; called once both rules pass.
  virtual void sendNewPassword() = 0;

  // Texts, fonts and rules of the form, the eye taps and the tap that ends editing (viewDidLoad).
  void setUpPasswordForm();
  // Follows the password's edits (bind).
  void bindPasswordEdits();

 private:
  void passwordChanged(const std::string& password);
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_PASSWORD_NEW_PASSWORD_VIEW_CONTROLLER_H_
