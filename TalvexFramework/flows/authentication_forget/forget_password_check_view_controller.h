// The forget flow's password check before a device, location, phone or e-mail change
// (`forgetStep`, set before the screen is pushed). After an accepted password it opens the kind's
// screen; the phone and e-mail kinds have none here, and the applicant is told so and returns to
// the steps list. Built over the nib "PasswordForgetAuthenticationViewController" of the framework
// bundle (registered by registerForgetScreens()).
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_PASSWORD_CHECK_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_PASSWORD_CHECK_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/authentication_forget/forget_password_check_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/text_field/custom_text_field.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"

namespace talvex {

class PasswordForgetAuthenticationViewController final : public BaseViewController {
 public:
  PasswordForgetAuthenticationViewController(std::optional<std::string> nibName,
                                             std::shared_ptr<const platform::foundation::Bundle> bundle);

  std::weak_ptr<CustomTextField> passwordTF;
  std::weak_ptr<platform::ui::UIButton> submitBtn;
  std::weak_ptr<platform::ui::UIImageView> passowrdEyeImage;
  std::optional<TalvexForgetTypes> forgetStep;

  const std::shared_ptr<PasswordForgetAuthenticationViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override;
  void bind() override;
  void submitButtonAction();
  void showHidePasswordField();
  void backButtonAction();
  void dismissKeyboard();

 private:
  void passwordAccepted();

  platform::reactive::PassthroughSubject<PasswordForgetInput::Type> input_;
  std::shared_ptr<PasswordForgetAuthenticationViewModel> screenViewModel_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_PASSWORD_CHECK_VIEW_CONTROLLER_H_
