/*
 * Runs the compliance check for each Check input. A true status becomes the success output and
 * every other outcome becomes an error. beginRequest stops overlapping checks, and finish ends the
 * request without hiding the loader.
 */
#include "TalvexFramework/steps/compliance_contract/compliance_check/compliance_check_view_model.h"

#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/steps/compliance_contract/session_ending_failure.h"
#include "TalvexFramework/uikit/base/request_hold.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

ComplianceCheckViewModel::ComplianceCheckViewModel(std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
                                                   std::shared_ptr<ComplianceCheckUseCase> checkUseCase)
    : configurationViewModel_(std::move(configurationViewModel)), checkUseCase_(std::move(checkUseCase)) {}

void ComplianceCheckViewModel::handle(const ComplianceCheckInput::Case&) {
  platform::dispatch::assertOnMainQueue();
  // Returns here while a check is already running, so a second tap sends nothing.
  if (!beginRequest()) return;
  // Both closures hold a copy, which keeps the view model alive until the reply and completion
  // have run.
  const RequestHold self(shared_from_this());
  checkUseCase_->execute({})
      .sink([self](const platform::reactive::Completion& completion) { self->finish(completion); },
            [self](const ComplianceCheckResponseModel& reply) {
              if (reply.status) {
                self->publish(ComplianceCheckOutput::CheckedSuccessfully{});
              } else {
                // A refusal is an AuthError, so the popup offers only exit, not a retry.
                self->sendError(std::make_shared<const AuthError>(texts::isAmlBlackListed()));
              }
            })
      .store(cancellables_);
}

void ComplianceCheckViewModel::finish(const platform::reactive::Completion& completion) {
  // The loader stays up under the popup (or the next screen).
  endRequestKeepingLoader();
  // Only a failed completion reports here; a decoded reply has already published its outcome
  // above.
  if (completion.isFailure()) sendError(sessionEndingFailure(completion.error()));
}

}  // namespace talvex
