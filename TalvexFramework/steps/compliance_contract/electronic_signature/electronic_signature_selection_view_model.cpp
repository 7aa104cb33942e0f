/*
 * Turns the applicant's e-signature choice into server calls. handle() runs on the main queue and
 * keeps the picked card. On submit or skip it first claims the request with beginQuietRequest(),
 * then runs one of two paths. record() sends the choice as a status through the insert use case
 * and publishes SubmitDoneSuccessfully on success. prepareApplication() works out which contact
 * fields are still missing from the configured steps and the national-ID check. It then either
 * records the application at once or stores the fields and asks for the fields screen.
 * applyESignatureFields_ is written from a reply handler, so it and haveESignature_ are only
 * touched under mutex_.
 */
#include "TalvexFramework/steps/compliance_contract/electronic_signature/electronic_signature_selection_view_model.h"

#include <algorithm>

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/uikit/base/request_hold.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

using platform::reactive::Completion;

ElectronicSignatureSelectionViewModel::ElectronicSignatureSelectionViewModel(
    std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
    std::shared_ptr<InsertElectronicSignatureUseCase> insertElectronicSignatureUseCase,
    std::shared_ptr<CheckCurrentRequestNationalIdUseCase> checkCurrentRequestNationalIdUseCase)
    : configurationViewModel_(std::move(configurationViewModel)),
      insertElectronicSignatureUseCase_(std::move(insertElectronicSignatureUseCase)),
      checkCurrentRequestNationalIdUseCase_(std::move(checkCurrentRequestNationalIdUseCase)) {}

// Empty until a submit with a card chosen gets past beginQuietRequest(). It is then true for
// iHaveSignature and false for applyForSignature.
std::optional<bool> ElectronicSignatureSelectionViewModel::haveESignature() const {
  std::lock_guard lock(mutex_);
  return haveESignature_;
}

// Empty until prepareApplication() finds at least one missing field. The reply handler sets it,
// hence the lock.
std::optional<std::vector<ESignatureFields>> ElectronicSignatureSelectionViewModel::applyESignatureFields() const {
  std::lock_guard lock(mutex_);
  return applyESignatureFields_;
}

void ElectronicSignatureSelectionViewModel::handle(const ElectronicSignatureSelectionInput::Case& input) {
  platform::dispatch::assertOnMainQueue();
  std::visit(Overloaded{
                 [this](const ElectronicSignatureSelectionInput::SelectionChanged& changed) {
                   currenSelectionCase_ = changed.selectionCase;
                 },
                 [this](const ElectronicSignatureSelectionInput::SubmitTapped&) {
                   // Any other selection, including none yet, makes the tap do nothing.
                   if (currenSelectionCase_ == ESignatureCases::iHaveSignature) {
                     // A false result drops the tap, so a tap while a call runs sends nothing and
                     // leaves haveESignature_ as it was.
                     if (!beginQuietRequest()) return;
                     {
                       std::lock_guard lock(mutex_);
                       haveESignature_ = true;
                     }
                     record(ESignatureCases::iHaveSignature);
                   } else if (currenSelectionCase_ == ESignatureCases::applyForSignature) {
                     if (!beginQuietRequest()) return;
                     {
                       std::lock_guard lock(mutex_);
                       haveESignature_ = false;
                     }
                     prepareApplication();
                   }
                 },
                 [this](const ElectronicSignatureSelectionInput::SkipTapped&) {
                   if (!beginQuietRequest()) return;
                   record(ESignatureCases::skip);
                 },
             },
             input);
}

void ElectronicSignatureSelectionViewModel::record(ESignatureCases choice) {
  sendLoading(true);
  // Both handlers capture this hold built from shared_from_this(), so the object must already be
  // owned by a shared_ptr.
  const RequestHold self(shared_from_this());
  // status is rawValue(choice): the header gives 1 for iHaveSignature, 2 for applyForSignature and
  // 3 for skip. The contact fields go empty.
  insertElectronicSignatureUseCase_
      ->execute(
          {.status = rawValue(choice), .nationalId = std::nullopt, .phoneNumber = std::nullopt, .email = std::nullopt})
      .sink([self](const Completion& completion) { self->endRequest(completion); },
            [self](const EmptyResponseModel&) {
              self->publish(ElectronicSignatureSelectionOutput::SubmitDoneSuccessfully{});
            })
      .store(cancellables_);
}

void ElectronicSignatureSelectionViewModel::prepareApplication() {
  // Starts from all three fields and removes the ones the flow verifies elsewhere.
  std::vector<ESignatureFields> fields{ESignatureFields::email, ESignatureFields::phoneNumber,
                                       ESignatureFields::nationalId};
  // The configured steps, done or still to come: their contact steps verify those data.
  for (const StepModel& step : configurationViewModel_->configurationSteps()) {
    // Example: steps holding phoneOtp but not emailOtp leave {email, nationalId} before the
    // national-ID check.
    if (step.stepType == StepType::phoneOtp) std::erase(fields, ESignatureFields::phoneNumber);
    if (step.stepType == StepType::emailOtp) std::erase(fields, ESignatureFields::email);
  }
  sendLoading(true);
  const RequestHold self(shared_from_this());
  checkCurrentRequestNationalIdUseCase_->execute({})
      .sink(
          [self](const Completion& completion) {
            // Only a failure ends the request here. On success the value handler either ends it
            // itself or hands it to record().
            if (completion.isFailure()) self->endRequest(completion);
          },
          [self, fields](const bool& hasNationalId) mutable {
            // Continuing the example, hasNationalId true leaves {email}, which is stored before
            // the fields screen is asked for. If emailOtp is also configured the list empties and
            // record() sends status 2.
            if (hasNationalId) std::erase(fields, ESignatureFields::nationalId);
            if (fields.empty()) {
              // The insert's own completion ends the loading.
              self->record(ESignatureCases::applyForSignature);
              return;
            }
            {
              std::lock_guard lock(self->mutex_);
              self->applyESignatureFields_ = fields;
            }
            self->endRequest();
            self->publish(ElectronicSignatureSelectionOutput::NavigateToFieldsScreen{});
          })
      .store(cancellables_);
}

}  // namespace talvex
