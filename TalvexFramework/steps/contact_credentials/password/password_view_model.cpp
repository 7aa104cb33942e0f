/*
 * Sends the chosen password through the submit use case once both validators accept their texts,
 * and publishes PasswordSubmitted when the reply arrives.
 */
#include "TalvexFramework/steps/contact_credentials/password/password_view_model.h"

#include "TalvexFramework/uikit/base/request_hold.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

PasswordViewModel::PasswordViewModel(std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
                                     std::shared_ptr<SubmitPasswordUseCase> submitPasswordUseCase)
    : configurationViewModel_(std::move(configurationViewModel)),
      submitPasswordUseCase_(std::move(submitPasswordUseCase)) {}

void PasswordViewModel::handle(const Input&) {
  platform::dispatch::assertOnMainQueue();
  // The input carries no data. The validators' last texts decide, and an input with either field
  // rejected does nothing.
  if (!isValid()) return;
  // A tap while the password is on its way does nothing.
  if (!beginRequest()) return;
  // shared_from_this() requires the view model to be owned by a shared_ptr before any input
  // arrives.
  const RequestHold self(shared_from_this());
  // The password sent is the validator's text, the same one isValid just checked.
  submitPasswordUseCase_->execute({.password = passwordValidator_->text()})
      .sink(requestEnd(), [self](const EmptyResponseModel&) { self->publish(PasswordSubmitted{}); })
      .store(cancellables_);
}

}  // namespace talvex
