// The forget flow's new password: a new password typed twice, under the password rules. An
// accepted change shows "updatedSuccessfully", then the forget success popup, which returns to the
// steps list. Built over the nib "ForgetPasswordViewController" of the framework bundle
// (registered by registerForgetScreens()).
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_PASSWORD_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_PASSWORD_VIEW_CONTROLLER_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/flows/authentication_forget/forget_password_view_model.h"
#include "TalvexFramework/flows/credentials/new_password_form.h"

namespace talvex {

class ForgetPasswordViewController final : public NewPasswordScreen<ForgetPasswordViewModel, ForgetPasswordInput> {
 public:
  ForgetPasswordViewController(std::optional<std::string> nibName,
                               std::shared_ptr<const platform::foundation::Bundle> bundle);

 protected:
  void passwordAccepted() override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_PASSWORD_VIEW_CONTROLLER_H_
