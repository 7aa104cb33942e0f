// The password form that the authentication flow and the update flow's password gate share: one
// password field with a show/hide eye and a button. An empty field shows "requiredField" under it
// and sends nothing; the form moves up while the keyboard shows. What follows an accepted password
// is the flow's own.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_CHECKS_PASSWORD_CHECK_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_CHECKS_PASSWORD_CHECK_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TalvexFramework/flows/checks/password_check_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/text_field/custom_text_field.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/notification_center.h"
#include "platform/ui/scroll_view.h"

namespace talvex {

class PasswordCheckViewController : public BaseViewController {
 public:
  // Outlets, set by the nib.
  std::weak_ptr<platform::ui::UILabel> createPasswordLbl;
  std::weak_ptr<CustomTextField> passwordTF;
  std::weak_ptr<platform::ui::UIButton> submitButton;
  std::weak_ptr<platform::ui::UIImageView> passowrdEyeImage;
  // Moved up while the keyboard shows.
  std::weak_ptr<platform::ui::UIScrollView> scrollView;

  void viewDidLoad() override;
  void bind() override;

  // The button: sends the password, or shows the field's message when it holds none.
  void submitButtonAction();
  // The eye: shows or hides the password.
  void showHidePasswordField();

 protected:
  PasswordCheckViewController(std::optional<std::string> nibName,
                              std::shared_ptr<const platform::foundation::Bundle> bundle,
                              std::shared_ptr<PasswordCheckViewModel> model);

  // The password was accepted: the flow moves on.
  virtual void checkPassed() = 0;

  const std::shared_ptr<PasswordCheckViewModel>& passwordViewModel() const { return screenViewModel_; }

 private:
  std::vector<std::shared_ptr<platform::ui::NotificationCenter::Token>> keyboardTokens_;
  const platform::reactive::PassthroughSubject<PasswordCheckViewModel::Input> input_;
  const std::shared_ptr<PasswordCheckViewModel> screenViewModel_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_CHECKS_PASSWORD_CHECK_VIEW_CONTROLLER_H_
