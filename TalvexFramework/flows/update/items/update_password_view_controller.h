// The password item: a new password typed twice under the password rules (the retyped copy is
// compared with the latest password at every edit of either field), sent as one request; an
// accepted change ends the update flow with the update success popup. Built over the nib
// "UpdatePasswordViewController" of the framework bundle (update_item_screens.h).
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_PASSWORD_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_PASSWORD_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TalvexFramework/flows/update/items/update_items_view_models.h"
#include "TalvexFramework/steps/contact_credentials/password/new_password_view_controller.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/notification_center.h"
#include "platform/ui/scroll_view.h"

namespace talvex {

class UpdatePasswordViewController final : public NewPasswordViewController {
 public:
  UpdatePasswordViewController(std::optional<std::string> nibName,
                               std::shared_ptr<const platform::foundation::Bundle> bundle);

  std::weak_ptr<platform::ui::UIScrollView> scrollView;

  const std::shared_ptr<UpdatePasswordViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override;
  void bind() override;

 protected:
  Rules rules() override;
  void sendNewPassword() override;

 private:
  platform::reactive::PassthroughSubject<UpdatePasswordInput::Type> input_;
  std::shared_ptr<UpdatePasswordViewModel> screenViewModel_;
  std::vector<std::shared_ptr<platform::ui::NotificationCenter::Token>> keyboardTokens_;
};

// The device item: sends the device in hand (model name, "iOS", vendor identifier) as soon as it
// loads. Success ends the update flow with the update success popup; every failure, an AuthError
// included, shows this screen's own popup: "retry" sends the same values again, "cancel" returns to
// the update steps list without a report to the host.
class UpdateDeviceUDIDViewController final : public BaseViewController {
 public:
  UpdateDeviceUDIDViewController(std::optional<std::string> nibName,
                                 std::shared_ptr<const platform::foundation::Bundle> bundle);

  const std::shared_ptr<UpdateDeviceUDIDViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override;
  void bind() override;
  void bindError() override;

 private:
  void submit();
  void showFailure(const std::shared_ptr<const TalvexError>& error);

  platform::reactive::PassthroughSubject<UpdateDeviceUDIDInput::Type> input_;
  std::shared_ptr<UpdateDeviceUDIDViewModel> screenViewModel_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_PASSWORD_VIEW_CONTROLLER_H_
