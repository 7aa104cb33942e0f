// The password screen of onboarding: the applicant chooses the account password and types it
// again. Built with the nib "PasswordViewController" of the framework bundle
// (registerPasswordNib()); its view model comes from the registry entry "SubmitPasswordUseCase".
//
// Each field shows its validator's message under itself at every edit; every edit of the password
// gives the retype field a new validator for the new password. "Confirm and continue" sends the
// password once both fields are valid; on success the onboarding step engine moves on. The eye
// images show or hide their own field's text.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_PASSWORD_PASSWORD_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_PASSWORD_PASSWORD_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/steps/contact_credentials/password/password_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "TalvexFramework/uikit/controls/text_field/custom_text_field.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/notification_center.h"
#include "platform/ui/scroll_view.h"

namespace talvex {

class PasswordViewController : public BaseViewController {
 public:
  // PasswordViewController("PasswordViewController", frameworkBundle())
  PasswordViewController(std::optional<std::string> nibName,
                         std::shared_ptr<const platform::foundation::Bundle> bundle);

  // Outlets, set by the nib.
  std::weak_ptr<platform::ui::UILabel> createPasswordLbl;
  std::weak_ptr<CustomTextField> passwordTF;
  std::weak_ptr<CustomTextField> reTypePasswordTF;
  std::weak_ptr<CustomButton> submitButton;
  std::weak_ptr<platform::ui::UIScrollView> scrollView;
  std::weak_ptr<platform::ui::UIImageView> passowrdEyeImage;
  std::weak_ptr<platform::ui::UIImageView> retypePasswordEyeImage;

  platform::reactive::PassthroughSubject<PasswordViewModel::Input> input;
  const std::shared_ptr<PasswordViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override;
  void bind() override;

  void submitButtonAction();
  void showHidePasswordField();
  void showHideReTypePasswordField();
  void dismissKeyboard();

 private:
  void setupUI();
  void passwordChanged(const std::string& password);

  std::shared_ptr<PasswordViewModel> screenViewModel_;
  std::shared_ptr<platform::ui::NotificationCenter::Token> keyboardShown_;
  std::shared_ptr<platform::ui::NotificationCenter::Token> keyboardHidden_;
};

// The shared eye toggle: a field that hides its text shows it with "eyeIcon", else hides it with
// "hideEyeIcon", the image drawn as a template in the primary colour.
void togglePasswordVisibility(platform::ui::UITextField& textField, platform::ui::UIImageView& eyeImageView);

// Registers the nib "PasswordViewController" in the framework bundle.
void registerPasswordNib();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_PASSWORD_PASSWORD_VIEW_CONTROLLER_H_
