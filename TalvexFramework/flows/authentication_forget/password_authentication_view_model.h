// The password check of authentication: the password typed into the screen's field (shared
// through `passwordValidator`) is sent once the field is filled. A failed check ends the session.
//
//   auto model = std::make_shared<PasswordAuthenticationViewModel>(engine, authenticatePasswordUseCase);
//   model->transform(input.eraseToAnyPublisher(), cancellables).sink(...);
//   input.send(PasswordAuthenticationViewModel::SubmitPassword{});
//
// Thread contract: inputs on the main queue; the reply is handled on the URL session's queue,
// where isLoading, error and the outputs are sent.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_PASSWORD_AUTHENTICATION_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_PASSWORD_AUTHENTICATION_VIEW_MODEL_H_

#include <memory>
#include <variant>

#include "TalvexFramework/core/validators/required_field_validator.h"
#include "TalvexFramework/flows/authentication_forget/authentication_step_support.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"

namespace talvex {

class AuthenticatePasswordUseCase;

struct PasswordAuthenticationInput {
  struct SubmitPassword {
    bool operator==(const SubmitPassword&) const = default;
  };
  using Case = std::variant<SubmitPassword>;
};
struct PasswordAuthenticationOutput {
  struct PasswordSubmitted {
    bool operator==(const PasswordSubmitted&) const = default;
  };
  using Case = std::variant<PasswordSubmitted>;
};

class PasswordAuthenticationViewModel final
    : public AuthenticationStepViewModelBase,
      public InputOutputViewModel<PasswordAuthenticationViewModel, PasswordAuthenticationInput::Case,
                                  PasswordAuthenticationOutput::Case> {
 public:
  using Input = PasswordAuthenticationInput::Case;
  using Output = PasswordAuthenticationOutput::Case;
  using SubmitPassword = PasswordAuthenticationInput::SubmitPassword;
  using PasswordSubmitted = PasswordAuthenticationOutput::PasswordSubmitted;

  PasswordAuthenticationViewModel(std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
                                  std::shared_ptr<AuthenticatePasswordUseCase> authenticatePasswordUseCase);

  // Shared with the screen's password field, which validates (and so stores) every edit.
  const std::shared_ptr<RequiredFieldValidator>& passwordValidator() const { return passwordValidator_; }

 protected:
  // Any input sends the password as typed when the validator holds a valid one and no check runs.
  void handle(const Input& input) override;

 private:
  const std::shared_ptr<AuthenticatePasswordUseCase> authenticatePasswordUseCase_;
  const std::shared_ptr<RequiredFieldValidator> passwordValidator_ = std::make_shared<RequiredFieldValidator>();
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_PASSWORD_AUTHENTICATION_VIEW_MODEL_H_
