// The update flow's add screen of an e-mail address, pushed by the address list's add button: scene
// "UpdateAddEmailViewController" of "UpdateEmailVerificationStoryBoard". The applicant types the new
// address, confirms it in a warning popup, and once it has been added and a code sent for it the
// code screen is pushed with the address and the new entry's id. Skip returns to the update steps
// list.
//
// Thread contract: main queue only; the view model's outputs are received on the main queue.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ADD_EMAIL_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ADD_EMAIL_VIEW_CONTROLLER_H_

#include <cstdint>
#include <memory>
#include <vector>

#include "TalvexFramework/flows/update/items/update_add_contact_view_models.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "TalvexFramework/uikit/controls/talvex_buttons.h"
#include "TalvexFramework/uikit/controls/text_field/custom_text_field.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/notification_center.h"
#include "platform/ui/scroll_view.h"

namespace talvex {

class UpdateAddEmailViewController final : public BaseViewController {
 public:
  // Resolves "UpdateAddEmailUseCase" and "UpdateSendEmailOtpUseCase".
  UpdateAddEmailViewController();

  std::weak_ptr<CustomTextField> emailTF;
  std::weak_ptr<CustomButton> submitButton;
  std::weak_ptr<platform::ui::UILabel> sendEmailOtpContentLbl;
  std::weak_ptr<platform::ui::UIScrollView> scrollView;
  std::weak_ptr<TalvexWhiteButton> skipButton;
  std::weak_ptr<platform::ui::UIButton> backImageButton;

  const std::shared_ptr<UpdateAddEmailViewModel>& screenViewModel() const { return screenViewModel_; }

  void loadView() override;
  void viewDidLoad() override;
  void bind() override;

  // Actions.
  void submitButtonAction();
  void skipButtonAction();
  void backButtonAction();

 private:
  void pushCodeScreen(std::int64_t id);

  const std::shared_ptr<UpdateAddEmailViewModel> screenViewModel_;
  platform::reactive::PassthroughSubject<UpdateAddEmailViewModel::Input> input_;
  std::vector<std::shared_ptr<platform::ui::NotificationCenter::Token>> keyboardTokens_;
};

// Registers the scene in its storyboard, and its nib.
void registerUpdateAddEmailScene();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ADD_EMAIL_VIEW_CONTROLLER_H_
