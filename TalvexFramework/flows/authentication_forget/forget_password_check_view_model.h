// The view model of the forget flow's password check: the account password, checked for the kind
// being replaced.
//
// Thread contract: inputs on the main queue; outputs, loading and errors are sent on the URL
// session's queue. The screen sets `forgetStep` on the main queue before the first input.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_PASSWORD_CHECK_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_PASSWORD_CHECK_VIEW_MODEL_H_

#include <memory>
#include <optional>
#include <variant>

#include "TalvexFramework/core/config/talvex_forget_types.h"
#include "TalvexFramework/core/validators/answer_field_validator.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"

namespace talvex {

class PasswordForgetAuthenticationUseCase;

struct PasswordForgetInput {
  struct PasswordSubmitted {};
  using Type = std::variant<PasswordSubmitted>;
};
struct PasswordForgetOutput {
  struct PasswordSubmitted {};
  using Type = std::variant<PasswordSubmitted>;
};

// passwordSubmitted: the password and the kind to the server; passwordSubmitted when accepted.
class PasswordForgetAuthenticationViewModel final
    : public RequestStateViewModel,
      public InputOutputViewModel<PasswordForgetAuthenticationViewModel, PasswordForgetInput::Type,
                                  PasswordForgetOutput::Type> {
 public:
  explicit PasswordForgetAuthenticationViewModel(
      std::shared_ptr<PasswordForgetAuthenticationUseCase> passwordForgetAuthenticationUseCase)
      : passwordForgetAuthenticationUseCase_(std::move(passwordForgetAuthenticationUseCase)) {}

  const std::shared_ptr<AnswerFieldValidator> passwordValidator = std::make_shared<AnswerFieldValidator>();
  std::optional<TalvexForgetTypes> forgetStep;

 protected:
  void handle(const PasswordForgetInput::Type& input) override;

 private:
  const std::shared_ptr<PasswordForgetAuthenticationUseCase> passwordForgetAuthenticationUseCase_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_PASSWORD_CHECK_VIEW_MODEL_H_
