/*
 * Submits the electronic-signature application from the fields screen. On the submit input,
 * handle() builds the parameters with status applyForSignature and the text of each validator the
 * screen set. It then runs the insert use case, wrapped in the request state from
 * RequestStateViewModel. The reply's completion decides whether the request ends with the failure
 * or keeps the loader. The value callback publishes SubmittedSuccessfully to the screen.
 */
#include "TalvexFramework/steps/compliance_contract/electronic_signature/electronic_signature_fields_view_model.h"

#include "TalvexFramework/uikit/base/request_hold.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

using platform::reactive::Completion;

ElectronicSignatureFieldsViewModel::ElectronicSignatureFieldsViewModel(
    std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
    std::shared_ptr<InsertElectronicSignatureUseCase> insertElectronicSignatureUseCase)
    : configurationViewModel_(std::move(configurationViewModel)),
      insertElectronicSignatureUseCase_(std::move(insertElectronicSignatureUseCase)) {}

void ElectronicSignatureFieldsViewModel::handle(const ElectronicSignatureFieldsInput::Case&) {
  platform::dispatch::assertOnMainQueue();
  if (!beginRequest()) return;
  // A field the screen does not show has no validator, so it yields nullopt and its key is left
  // out of the body built by ElectronicSignatureRequest::parameters().
  auto textOf = [](const auto& validator) -> std::optional<std::string> {
    if (!validator) return std::nullopt;
    return validator->text();
  };
  InsertElectronicSignatureUseCaseParams params{.status = rawValue(ESignatureCases::applyForSignature),
                                                .nationalId = textOf(nationalIdValidator),
                                                .phoneNumber = textOf(phoneValidator),
                                                .email = textOf(emailValidator)};
  // Both sink closures capture this hold, so the view model stays alive until the reply arrives,
  // even if the screen lets go of it first.
  const RequestHold self(shared_from_this());
  insertElectronicSignatureUseCase_->execute(params)
      .sink(
          [self](const Completion& completion) {
            // A success keeps the loader up: the step engine moves on.
            if (!completion.isFailure()) {
              self->endRequestKeepingLoader();
              return;
            }
            self->endRequest(completion);
          },
          [self](const EmptyResponseModel&) {
            // The value arrives before the success completion, so the screen gets
            // SubmittedSuccessfully while the loader is still showing.
            self->publish(ElectronicSignatureFieldsOutput::SubmittedSuccessfully{});
          })
      .store(cancellables_);
}

}  // namespace talvex
