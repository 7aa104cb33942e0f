// The view model of the forget flow's new password: the password typed twice, under the password
// rules, sent as the account's new password.
//
// Thread contract: inputs on the main queue; outputs, loading and errors are sent on the URL
// session's queue. The validators are read and replaced on the main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_PASSWORD_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_PASSWORD_VIEW_MODEL_H_

#include <memory>
#include <variant>

#include "TalvexFramework/core/validators/password_validator.h"
#include "TalvexFramework/core/validators/retype_password_validator.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"

namespace talvex {

class SubmitForgetPasswordUseCase;

struct ForgetPasswordInput {
  struct SubmitPassword {};
  using Type = std::variant<SubmitPassword>;
};
struct ForgetPasswordOutput {
  struct PasswordSubmitted {};
  using Type = std::variant<PasswordSubmitted>;
};

// submitPassword: when both validators are valid, the new password and its copy to the server.
class ForgetPasswordViewModel final
    : public RequestStateViewModel,
      public InputOutputViewModel<ForgetPasswordViewModel, ForgetPasswordInput::Type, ForgetPasswordOutput::Type> {
 public:
  explicit ForgetPasswordViewModel(std::shared_ptr<SubmitForgetPasswordUseCase> submitForgetPasswordUseCase)
      : submitForgetPasswordUseCase_(std::move(submitForgetPasswordUseCase)) {}

  const std::shared_ptr<PasswordValidator> passwordValidator = std::make_shared<PasswordValidator>();
  // Replaced by the screen at every edit of the password.
  std::shared_ptr<ReTypePasswordValidator> retypePasswordValidator = std::make_shared<ReTypePasswordValidator>();

 protected:
  void handle(const ForgetPasswordInput::Type& input) override;

 private:
  const std::shared_ptr<SubmitForgetPasswordUseCase> submitForgetPasswordUseCase_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_PASSWORD_VIEW_MODEL_H_
