#include "TalvexFramework/steps/compliance_contract/compliance_check/compliance_check_view_model.h"

#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/uikit/base/request_hold.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

ComplianceCheckViewModel::ComplianceCheckViewModel(std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
                                                   std::shared_ptr<ComplianceCheckUseCase> checkUseCase)
    : configurationViewModel_(std::move(configurationViewModel)), checkUseCase_(std::move(checkUseCase)) {}

void ComplianceCheckViewModel::handle(const ComplianceCheckInput::Case&) {
  platform::dispatch::assertOnMainQueue();
  if (checking_.exchange(true)) return;
  isLoading_.send(true);
  const RequestHold self(shared_from_this());
  checkUseCase_->execute({})
      .sink([self](const platform::reactive::Completion& completion) { self->finish(completion); },
            [self](const ComplianceCheckResponseModel& reply) {
              if (reply.status) {
                self->publish(ComplianceCheckOutput::CheckedSuccessfully{});
              } else {
                self->error_.send(std::make_shared<const AuthError>(texts::isAmlBlackListed()));
              }
            })
      .store(cancellables_);
}

void ComplianceCheckViewModel::finish(const platform::reactive::Completion& completion) {
  checking_ = false;
  if (!completion.isFailure()) return;
  auto failure = std::dynamic_pointer_cast<const TalvexError>(completion.error());
  if (!failure) {
    // A reply that does not decode leaves the applicant a way on: retry or leave.
    error_.send(std::make_shared<const UnExpectedError>("unExpectedError"));
    return;
  }
  if (std::dynamic_pointer_cast<const ServerError>(failure) || std::dynamic_pointer_cast<const AuthError>(failure)) {
    error_.send(std::make_shared<const AuthError>(failure->message()));
    return;
  }
  error_.send(failure);
}

}  // namespace talvex
