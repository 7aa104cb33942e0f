// The password item: a new password typed twice under the password rules, sent as one request; an
// accepted change ends the update flow with the update success popup. Built over the nib
// "UpdatePasswordViewController" of the framework bundle (update_item_screens.h).
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_PASSWORD_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_PASSWORD_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/credentials/new_password_form.h"
#include "TalvexFramework/flows/update/items/update_items_view_models.h"

namespace talvex {

class UpdatePasswordViewController final : public NewPasswordScreen<UpdatePasswordViewModel, UpdatePasswordInput> {
 public:
  UpdatePasswordViewController(std::optional<std::string> nibName,
                               std::shared_ptr<const platform::foundation::Bundle> bundle);

 protected:
  void passwordAccepted() override { showUpdateSuccessPopup(); }
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_PASSWORD_VIEW_CONTROLLER_H_
