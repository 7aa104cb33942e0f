// The forget flow's last screens: the new password and the new device. Each is built over the nib
// of its class name in the framework bundle (registered by registerForgetScreens()) and ends with
// the forget success popup, which returns to the steps list.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_CHANGE_VIEW_CONTROLLERS_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_CHANGE_VIEW_CONTROLLERS_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TalvexFramework/flows/authentication_forget/forget_view_models.h"
#include "TalvexFramework/steps/contact_credentials/password/new_password_view_controller.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/notification_center.h"
#include "platform/ui/scroll_view.h"

namespace talvex {

// A new password typed twice, under the password rules; the retyped copy follows every edit of the
// password. An accepted change shows "updatedSuccessfully", then the forget success popup.
class ForgetPasswordViewController final : public NewPasswordViewController {
 public:
  ForgetPasswordViewController(std::optional<std::string> nibName,
                               std::shared_ptr<const platform::foundation::Bundle> bundle);

  // Moved up while the keyboard shows.
  std::weak_ptr<platform::ui::UIScrollView> scrollView;

  const std::shared_ptr<ForgetPasswordViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override;
  void bind() override;

 protected:
  Rules rules() override;
  void sendNewPassword() override;

 private:
  platform::reactive::PassthroughSubject<ForgetPasswordInput::Type> input_;
  std::shared_ptr<ForgetPasswordViewModel> screenViewModel_;
  std::vector<std::shared_ptr<platform::ui::NotificationCenter::Token>> keyboardTokens_;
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

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_CHANGE_VIEW_CONTROLLERS_H_
