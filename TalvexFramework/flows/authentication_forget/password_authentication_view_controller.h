// The password check of authentication (step kind 4): one password field with a show/hide eye and
// a button. An empty field shows "requiredField" under it and sends nothing; a password that the
// server accepts moves the authentication engine on, any failure ends the session ("exit").
// Built with the nib "PasswordAuthenticationViewController" of the framework bundle; it resolves
// "AuthenticationConfigurationsViewModel" and "AuthenticatePasswordUseCase" when it is built.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_PASSWORD_AUTHENTICATION_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_PASSWORD_AUTHENTICATION_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TalvexFramework/flows/authentication_forget/password_authentication_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/text_field/custom_text_field.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/notification_center.h"
#include "platform/ui/scroll_view.h"

namespace talvex {

class PasswordAuthenticationViewController : public BaseViewController {
 public:
  // PasswordAuthenticationViewController("PasswordAuthenticationViewController", frameworkBundle())
  PasswordAuthenticationViewController(std::optional<std::string> nibName,
                                       std::shared_ptr<const platform::foundation::Bundle> bundle);

  // Outlets, set by the nib.
  std::weak_ptr<platform::ui::UILabel> createPasswordLbl;
  std::weak_ptr<CustomTextField> passwordTF;
  std::weak_ptr<platform::ui::UIButton> submitButton;
  std::weak_ptr<platform::ui::UIImageView> passowrdEyeImage;
  // Moved up while the keyboard shows.
  std::weak_ptr<platform::ui::UIScrollView> scrollView;

  const std::shared_ptr<PasswordAuthenticationViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override;
  void bind() override;

  // The button: sends the password, or shows the field's message when it holds none.
  void submitButtonAction();
  // The eye: shows or hides the password.
  void showHidePasswordField();

 private:
  std::vector<std::shared_ptr<platform::ui::NotificationCenter::Token>> keyboardTokens_;
  const platform::reactive::PassthroughSubject<PasswordAuthenticationViewModel::Input> input_;
  const std::shared_ptr<PasswordAuthenticationViewModel> screenViewModel_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_PASSWORD_AUTHENTICATION_VIEW_CONTROLLER_H_
