// The password step's view model: holds the two fields' validators and sends the password once
// both accept their texts.
//
//   viewModel->transform(input.eraseToAnyPublisher(), cancellables)  // outputs: PasswordSubmitted
//   input.send(PasswordViewModel::SubmitPassword{});
//
// Thread contract: inputs and the validators on the main queue; replies arrive on the URL session's
// queue, where the outputs, the loading flag and the failures are sent.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_PASSWORD_PASSWORD_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_PASSWORD_PASSWORD_VIEW_MODEL_H_

#include <memory>
#include <variant>

#include "TalvexFramework/core/validators/password_validator.h"
#include "TalvexFramework/core/validators/retype_password_validator.h"
#include "TalvexFramework/steps/contact_credentials/password/password_use_cases.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"

namespace talvex {

class AppConfigurationsViewModel;

struct PasswordSubmitPassword {};
struct PasswordSubmitted {};

class PasswordViewModel final : public RequestStateViewModel,
                                public InputOutputViewModel<PasswordViewModel, std::variant<PasswordSubmitPassword>,
                                                            std::variant<PasswordSubmitted>> {
 public:
  using SubmitPassword = PasswordSubmitPassword;
  using Input = std::variant<PasswordSubmitPassword>;
  using Output = std::variant<PasswordSubmitted>;

  PasswordViewModel(std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
                    std::shared_ptr<SubmitPasswordUseCase> submitPasswordUseCase);

  const std::shared_ptr<AppConfigurationsViewModel>& configurationViewModel() const { return configurationViewModel_; }
  const std::shared_ptr<PasswordValidator>& passwordValidator() const { return passwordValidator_; }
  const std::shared_ptr<ReTypePasswordValidator>& retypePasswordValidator() const { return retypePasswordValidator_; }
  void setRetypePasswordValidator(std::shared_ptr<ReTypePasswordValidator> validator) {
    retypePasswordValidator_ = std::move(validator);
  }
  // Both validators accept their last texts.
  bool isValid() const { return passwordValidator_->isValid() && retypePasswordValidator_->isValid(); }

 protected:
  void handle(const Input& input) override;

 private:
  const std::shared_ptr<AppConfigurationsViewModel> configurationViewModel_;
  const std::shared_ptr<SubmitPasswordUseCase> submitPasswordUseCase_;
  const std::shared_ptr<PasswordValidator> passwordValidator_ = std::make_shared<PasswordValidator>();
  std::shared_ptr<ReTypePasswordValidator> retypePasswordValidator_ = std::make_shared<ReTypePasswordValidator>();
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_PASSWORD_PASSWORD_VIEW_MODEL_H_
