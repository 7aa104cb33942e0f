// The forget flow's identity check: the national-ID or passport number, sent for the kind being
// replaced (`forgetStep`, set before the screen is pushed). The step token for the number, the
// forget request of the kind, then the e-mail code (password kind) or the password check (every
// other kind). Built over the nib "NationalIdForgetAuthenticationViewController" of the framework
// bundle (registered by registerForgetScreens()).
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_NATIONAL_ID_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_NATIONAL_ID_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/authentication_forget/forget_national_id_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/controls/talvex_buttons.h"
#include "TalvexFramework/uikit/controls/text_field/talvex_text_field.h"
#include "platform/reactive/passthrough_subject.h"

namespace talvex {

class NationalIdForgetAuthenticationViewController final : public BaseViewController {
 public:
  NationalIdForgetAuthenticationViewController(std::optional<std::string> nibName,
                                               std::shared_ptr<const platform::foundation::Bundle> bundle);

  std::weak_ptr<TalvexCustomButton> submitBtn;
  std::weak_ptr<TalvexTextField> nationalNumberTF;
  std::optional<TalvexForgetTypes> forgetStep;

  const std::shared_ptr<NationalIdForgetAuthenticationViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override;
  void bind() override;
  void submitButtonAction();
  void backButtonAction();
  void dismissKeyboard();

 private:
  void numberAccepted();

  platform::reactive::PassthroughSubject<NationalIdForgetInput::Type> input_;
  std::shared_ptr<NationalIdForgetAuthenticationViewModel> screenViewModel_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_NATIONAL_ID_VIEW_CONTROLLER_H_
