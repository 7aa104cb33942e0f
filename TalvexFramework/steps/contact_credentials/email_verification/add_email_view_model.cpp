#include "TalvexFramework/steps/contact_credentials/email_verification/add_email_view_model.h"

#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

using platform::reactive::Completion;

AddEmailViewModel::AddEmailViewModel(std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
                                     std::shared_ptr<AddEmailAddressUseCase> addEmailAddressUseCase,
                                     std::shared_ptr<SendEmailOtpUseCase> sendEmailOtpUseCase)
    : ContactStepViewModel(std::move(configurationViewModel)),
      addEmailAddressUseCase_(std::move(addEmailAddressUseCase)),
      sendEmailOtpUseCase_(std::move(sendEmailOtpUseCase)) {}

void AddEmailViewModel::handle(const Input&) {
  if (!beginRequest()) return;
  setLoading(true);
  const RequestHold self(shared_from_this());
  addEmailAddressUseCase_->execute({.email = emailValidator_->text()})
      .sink(
          [self](const Completion& completion) {
            if (completion.isFailure()) {
              self->endRequest();
              self->setLoading(false);
              self->sendFailure(completion.error());
              return;
            }
            self->sendCode();
          },
          [](const EmptyResponseModel&) {})
      .store(cancellables_);
}

void AddEmailViewModel::sendCode() {
  setLoading(true);
  const RequestHold self(shared_from_this());
  sendEmailOtpUseCase_->execute({})
      .sink(
          [self](const Completion& completion) {
            self->endRequest();
            self->setLoading(false);
            if (completion.isFailure()) self->sendFailure(completion.error());
          },
          [self](const EmptyResponseModel&) { self->publish(AddEmailOutput::EmailSubmitted{}); })
      .store(cancellables_);
}

}  // namespace talvex
