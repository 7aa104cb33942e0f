// The forget flow's last screens: the new password and the new device. Each is built over the nib
// of its class name in the framework bundle (registered by registerForgetScreens()) and ends with
// the forget success popup, which returns to the steps list.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_CHANGE_VIEW_CONTROLLERS_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_CHANGE_VIEW_CONTROLLERS_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/authentication_forget/forget_view_models.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/text_field/custom_text_field.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"

namespace talvex {

// A new password typed twice, under the password rules; the retyped copy follows every edit of the
// password.
class ForgetPasswordViewController final : public BaseViewController {
 public:
  ForgetPasswordViewController(std::optional<std::string> nibName,
                               std::shared_ptr<const platform::foundation::Bundle> bundle);

  std::weak_ptr<platform::ui::UILabel> createPasswordLbl;
  std::weak_ptr<CustomTextField> passwordTF;
  std::weak_ptr<CustomTextField> reTypePasswordTF;
  std::weak_ptr<platform::ui::UIButton> submitButton;
  std::weak_ptr<platform::ui::UIImageView> retypePasswordEyeImage;
  std::weak_ptr<platform::ui::UIImageView> passowrdEyeImage;

  const std::shared_ptr<ForgetPasswordViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override;
  void bind() override;
  void submitButtonAction();
  void showHidePasswordField();
  void showHideReTypePasswordField();
  void dismissKeyboard();

 private:
  void passwordChanged(const std::string& password);

  platform::reactive::PassthroughSubject<ForgetPasswordInput::Type> input_;
  std::shared_ptr<ForgetPasswordViewModel> screenViewModel_;
};

// Registers the device in hand as soon as the screen loads; a failure offers "retry" and "cancel".
class ForgetDeviceUDIDViewController final : public BaseViewController {
 public:
  ForgetDeviceUDIDViewController(std::optional<std::string> nibName,
                                 std::shared_ptr<const platform::foundation::Bundle> bundle);

  const std::shared_ptr<ForgetDeviceUDIDViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override;
  void bind() override;
  // Every failure: "retry" sends again, "cancel" returns to the steps list; the host hears nothing.
  void bindError() override;

 private:
  void submit();
  void showFailure(const std::shared_ptr<const TalvexError>& error);

  platform::reactive::PassthroughSubject<ForgetDeviceInput::Type> input_;
  std::shared_ptr<ForgetDeviceUDIDViewModel> screenViewModel_;
};

// Shows the eye of a password field: the text shown with "eyeIcon", hidden with "hideEyeIcon",
// both template images tinted in the primary colour.
void togglePasswordVisibility(platform::ui::UITextField& textField, platform::ui::UIImageView& eyeImageView);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_CHANGE_VIEW_CONTROLLERS_H_
