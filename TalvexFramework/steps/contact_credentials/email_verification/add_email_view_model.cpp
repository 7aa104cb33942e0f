/*
 * Implements the entry view model's one input, which adds the typed address and then requests a
 * code for it.
 */
#include "TalvexFramework/steps/contact_credentials/email_verification/add_email_view_model.h"

#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

AddEmailViewModel::AddEmailViewModel(std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
                                     std::shared_ptr<AddEmailAddressUseCase> addEmailAddressUseCase,
                                     std::shared_ptr<SendEmailOtpUseCase> sendEmailOtpUseCase)
    : ContactStepViewModel(std::move(configurationViewModel)),
      addEmailAddressUseCase_(std::move(addEmailAddressUseCase)),
      sendEmailOtpUseCase_(std::move(sendEmailOtpUseCase)) {}

void AddEmailViewModel::handle(const Input&) {
  // beginRequest refuses while a request is already running, so a repeat submission is dropped.
  if (!beginRequest()) return;
  const RequestHold self(shared_from_this());
  // The send-code publisher is created only inside the closure, after the add has succeeded.
  addThenSendCode(
      RequestHold<ContactStepViewModel>(self.get()),
      addEmailAddressUseCase_->execute({.email = emailValidator_->text()}),
      [self] { return self->sendEmailOtpUseCase_->execute({}); },
      [self] { self->publish(AddEmailOutput::EmailSubmitted{}); });
}

}  // namespace talvex
