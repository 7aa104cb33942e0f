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
  if (!isValid()) return;
  // A tap while the password is on its way does nothing.
  if (!beginRequest()) return;
  const RequestHold self(shared_from_this());
  submitPasswordUseCase_->execute({.password = passwordValidator_->text()})
      .sink([self](const platform::reactive::Completion& completion) { self->finish(completion); },
            [self](const EmptyResponseModel&) { self->publish(PasswordSubmitted{}); })
      .store(cancellables_);
}

void PasswordViewModel::finish(const platform::reactive::Completion& completion) {
  // The request ends on the URL session's queue, before the screen has its outcome on the main
  // queue: the mark is lifted there, behind a success the screen moves on with, so a tap that comes
  // before the screen has moved on sends nothing; and ahead of a failure's message, so the
  // applicant may send again as soon as it shows.
  platform::dispatch::DispatchQueue::main()->async(
      [self = RequestHold(shared_from_this())] { self->endRequestKeepingLoader(); });
  sendLoading(false);
  if (completion.isFailure()) sendError(shownFailure(completion.error()));
}

}  // namespace talvex
