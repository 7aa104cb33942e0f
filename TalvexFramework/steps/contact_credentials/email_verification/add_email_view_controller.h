// The e-mail step's entry screen: scene "AddEmailViewController" of the storyboard
// "EmailVerificationStoryBoard", opened by the onboarding step engine for step kind 4, and again
// by the verified list (with `isAddAnotherEmail`, which shows the back button) for a further
// address. The applicant types an address, confirms it in a warning popup, and once the view
// model has added it and a code was sent, the code screen is pushed with the address.
// Thread contract: main queue only; the view model's outputs are received on the main queue.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_ADD_EMAIL_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_ADD_EMAIL_VIEW_CONTROLLER_H_

#include <memory>
#include <vector>

#include "TalvexFramework/steps/contact_credentials/email_verification/add_email_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "TalvexFramework/uikit/controls/text_field/custom_text_field.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/label.h"
#include "platform/ui/notification_center.h"
#include "platform/ui/scroll_view.h"

namespace talvex {

class AddEmailViewController final : public BaseViewController {
 public:
  // Resolves "AddEmailAddressUseCase" and "SendEmailOtpUseCase" (a missing entry is the
  // registry's fatal trap).
  AddEmailViewController();

  std::weak_ptr<CustomTextField> emailTF;
  std::weak_ptr<CustomButton> submitButton;
  std::weak_ptr<platform::ui::UILabel> sendEmailOtpContentLbl;
  std::weak_ptr<platform::ui::UIScrollView> scrollView;
  std::weak_ptr<platform::ui::UIButton> backImageButton;
  bool isAddAnotherEmail = false;

  const std::shared_ptr<AddEmailViewModel>& screenViewModel() const { return screenViewModel_; }

  void loadView() override;
  void viewDidLoad() override;
  void bind() override;

  // Actions.
  void submitButtonAction();
  void backButtonAction();

 private:
  void setupUI();
  void pushCodeScreen();

  const std::shared_ptr<AddEmailViewModel> screenViewModel_;
  platform::reactive::PassthroughSubject<AddEmailViewModel::Input> input_;
  std::vector<std::shared_ptr<platform::ui::NotificationCenter::Token>> keyboardTokens_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_ADD_EMAIL_VIEW_CONTROLLER_H_
