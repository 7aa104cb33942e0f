// The e-mail step's entry view model: on `emailSubmitted` it adds the address the validator
// holds (POST "/onboarding/EmailInfo" {"email"}), then asks for a code to be sent to it (POST
// "/onboarding/EmailInfo/SendOtp"); `emailSubmitted` follows when both have succeeded. A failed
// add sends nothing more; the loader stays on from the add to the end of the send.
//
// Thread contract: inputs on the main queue (the validator is read there); replies on the URL
// session's queue, where outputs, isLoading and error are sent.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_ADD_EMAIL_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_ADD_EMAIL_VIEW_MODEL_H_

#include <memory>
#include <variant>

#include "TalvexFramework/core/validators/email_validator.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/contact_step_view_model.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/email_verification_use_cases.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"

namespace talvex {

struct AddEmailInput {
  struct EmailSubmitted {};
};
struct AddEmailOutput {
  struct EmailSubmitted {};
};

class AddEmailViewModel final
    : public ContactStepViewModel,
      public InputOutputViewModel<AddEmailViewModel, std::variant<AddEmailInput::EmailSubmitted>,
                                  std::variant<AddEmailOutput::EmailSubmitted>> {
 public:
  using Input = InputType;
  using Output = OutputType;

  AddEmailViewModel(std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
                    std::shared_ptr<AddEmailAddressUseCase> addEmailAddressUseCase,
                    std::shared_ptr<SendEmailOtpUseCase> sendEmailOtpUseCase);

  // Shared with the screen's address field.
  const std::shared_ptr<EmailValidator>& emailValidator() const { return emailValidator_; }

 protected:
  void handle(const Input& input) override;

 private:
  const std::shared_ptr<AddEmailAddressUseCase> addEmailAddressUseCase_;
  const std::shared_ptr<SendEmailOtpUseCase> sendEmailOtpUseCase_;
  const std::shared_ptr<EmailValidator> emailValidator_ = std::make_shared<EmailValidator>();
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_ADD_EMAIL_VIEW_MODEL_H_
