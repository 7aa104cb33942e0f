/*
 * Sends the identity check as two chained requests. The number and kind are sent for a step token,
 * and only once that completes without failure does the forget request for the same kind open. The
 * output is published from the second request's value.
 */
#include "TalvexFramework/flows/authentication_forget/forget_national_id_view_model.h"

#include "TalvexFramework/flows/authentication_forget/forget_use_cases.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

using platform::reactive::Completion;

void NationalIdForgetAuthenticationViewModel::handle(const NationalIdForgetInput::Type&) {
  // The input is dropped when no kind is set or when beginRequest returns false.
  if (!forgetStep || !beginRequest()) return;
  // The kind is captured by value, so the second request uses the kind at submit time even if
  // forgetStep changes meanwhile.
  const TalvexForgetTypes step = *forgetStep;
  submitNationalIdUseCase_->execute({.nationalIdOrPassportNumber = nationalIdOrPassportValidator->text(), .step = step})
      .sink(
          [self = RequestHold(shared_from_this()), step](const Completion& completion) {
            // The forget request opens only after the step token is stored.
            if (completion.isFailure()) return self->endRequest(completion);
            // On success endRequest is left to the second request's completion, so the request
            // state spans both calls.
            self->initializeRequest(step);
          },
          [](const TokenResponseModel&) {})
      .store(cancellables_);
}

void NationalIdForgetAuthenticationViewModel::initializeRequest(TalvexForgetTypes step) {
  std::weak_ptr<NationalIdForgetAuthenticationViewModel> weak = weak_from_this();
  initializeForgetRequestUseCase_->execute({.step = step})
      .sink([self = RequestHold(shared_from_this())](const Completion& completion) { self->endRequest(completion); },
            [weak](const EmptyResponseModel&) {
              // A weak reference: a view model already destroyed publishes nothing, while the
              // completion handler's RequestHold still ends the request.
              if (auto self = weak.lock()) self->publish(NationalIdForgetOutput::NationalIdSubmitted{});
            })
      .store(cancellables_);
}

}  // namespace talvex
