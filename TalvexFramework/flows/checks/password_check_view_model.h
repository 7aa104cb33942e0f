// The password check that the authentication flow and the update flow's password gate share: the
// password typed into the screen's field (shared through `passwordValidator`) is sent, as typed,
// once the field holds one. Any failure ends the session. Each flow gives its request.
//
//   input.send(PasswordCheckInput::SubmitPassword{});
//
// Thread contract: inputs on the main queue; the reply is handled on the URL session's queue,
// where isLoading, error and the outputs are sent.
#ifndef TALVEXFRAMEWORK_FLOWS_CHECKS_PASSWORD_CHECK_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_CHECKS_PASSWORD_CHECK_VIEW_MODEL_H_

#include <memory>
#include <string>
#include <variant>

#include "TalvexFramework/core/validators/required_field_validator.h"
#include "TalvexFramework/flows/checks/check_view_model.h"
#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"

namespace talvex {

struct PasswordCheckInput {
  struct SubmitPassword {
    bool operator==(const SubmitPassword&) const = default;
  };
  using Case = std::variant<SubmitPassword>;
};
struct PasswordCheckOutput {
  struct PasswordSubmitted {
    bool operator==(const PasswordSubmitted&) const = default;
  };
  using Case = std::variant<PasswordSubmitted>;
};

class PasswordCheckViewModel
    : public CheckViewModel,
      public InputOutputViewModel<PasswordCheckViewModel, PasswordCheckInput::Case, PasswordCheckOutput::Case> {
 public:
  using Input = PasswordCheckInput::Case;
  using Output = PasswordCheckOutput::Case;
  using SubmitPassword = PasswordCheckInput::SubmitPassword;
  using PasswordSubmitted = PasswordCheckOutput::PasswordSubmitted;

  // Shared with the screen's password field, which validates (and so stores) every edit.
  const std::shared_ptr<RequiredFieldValidator>& passwordValidator() const { return passwordValidator_; }

 protected:
  // Any input sends the password as typed when the validator holds a valid one and no check runs.
  void handle(const Input& input) override;
  // The flow's request.
  virtual CheckCall<EmptyResponseModel> checkPassword(const std::string& password) = 0;

 private:
  const std::shared_ptr<RequiredFieldValidator> passwordValidator_ = std::make_shared<RequiredFieldValidator>();
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_CHECKS_PASSWORD_CHECK_VIEW_MODEL_H_
