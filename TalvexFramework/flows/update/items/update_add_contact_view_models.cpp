/*
 * View models for the two add-contact screens. A submit runs two requests in sequence: it adds the
 * phone number or e-mail, then sends an OTP for the id that the add returns. The id is published
 * as output only when the second request succeeds. beginRequest and endRequest bracket the whole
 * chain, so a second submit while one is running is dropped. The phone model also inherits country
 * loading and selection from CountryPickingViewModel.
 */
#include "TalvexFramework/flows/update/items/update_add_contact_view_models.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/flows/update/items/update_email_use_cases.h"
#include "TalvexFramework/flows/update/items/update_phone_use_cases.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_use_cases.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

using platform::reactive::Completion;

// Phone

UpdateAddMobileNumberViewModel::UpdateAddMobileNumberViewModel(
    std::shared_ptr<GetCountriesUseCase> getCountriesUseCase,
    std::shared_ptr<UpdateAddPhoneNumberUseCase> addPhoneNumberUseCase,
    std::shared_ptr<UpdateSendPhoneOtpUseCase> sendPhoneOtpUseCase,
    std::shared_ptr<UpdatePhoneNumberUseCase> updatePhoneNumberUseCase)
    : CountryPickingViewModel(std::move(getCountriesUseCase)),
      addPhoneNumberUseCase_(std::move(addPhoneNumberUseCase)),
      sendPhoneOtpUseCase_(std::move(sendPhoneOtpUseCase)),
      updatePhoneNumberUseCase_(std::move(updatePhoneNumberUseCase)) {}

// Three inputs: submit the phone, record a newly chosen country, or reload the country list.
void UpdateAddMobileNumberViewModel::handle(const Input& input) {
  std::visit(Overloaded{
                 [this](const UpdateAddMobileNumberInput::PhoneSubmitted&) { submitPhone(); },
                 [this](const UpdateAddMobileNumberInput::CountryChanged& c) { countries_.select(c.country); },
                 [this](const UpdateAddMobileNumberInput::GetCountries&) { getCountries(); },
             },
             input);
}

// Returns at once when beginRequest refuses, which keeps a second tap from starting a duplicate
// pair of requests.
void UpdateAddMobileNumberViewModel::submitPhone() {
  if (!beginRequest()) return;
  // Wraps a shared pointer to this view model, which the callbacks below capture in place of this.
  const RequestHold self(shared_from_this());
  // An empty code is sent when no country is selected or the selected country has no code.
  const std::string code = selectedCountry() ? selectedCountry()->code.value_or("") : std::string();
  const auto finish = [self](const Completion& completion) { self->endRequest(completion); };
  addPhoneNumberUseCase_->execute({.countryCode = code, .phoneNumber = phoneValidator()->text()})
      .sink(
          [finish](const Completion& completion) {
            // Only a failure ends the request here. A successful add leaves the request open,
            // because the OTP call that follows ends it through finish.
            if (completion.isFailure()) finish(completion);
          },
          [self, finish](const UpdateAddPhoneNumberResponseModel& added) {
            const std::int64_t id = added.id;
            // Loading is sent as true again before the second call, so the busy state covers both
            // requests.
            self->sendLoading(true);
            self->sendPhoneOtpUseCase_->execute({.id = id})
                .sink(finish,
                      [self, id](const EmptyResponseModel&) {
                        // Publishes the id from the add response. The controller passes it to the
                        // code screen as requestId.
                        self->publish(UpdateAddMobileNumberOutput::PhoneSubmitted{id});
                      })
                .store(self->cancellables_);
          })
      .store(cancellables_);
}

// E-mail

UpdateAddEmailViewModel::UpdateAddEmailViewModel(std::shared_ptr<UpdateAddEmailUseCase> addEmailAddressUseCase,
                                                 std::shared_ptr<UpdateSendEmailOtpUseCase> sendEmailOtpUseCase)
    : addEmailAddressUseCase_(std::move(addEmailAddressUseCase)),
      sendEmailOtpUseCase_(std::move(sendEmailOtpUseCase)) {}

// The input's value is not read: any input starts the add and OTP sequence for the address held by
// the e-mail validator.
void UpdateAddEmailViewModel::handle(const Input&) {
  if (!beginRequest()) return;
  const RequestHold self(shared_from_this());
  const auto finish = [self](const Completion& completion) { self->endRequest(completion); };
  addEmailAddressUseCase_->execute({.email = emailValidator_->text()})
      .sink(
          [finish](const Completion& completion) {
            // As with the phone: a failure ends the request here, and a successful add leaves it
            // open for the OTP call, whose completion ends it.
            if (completion.isFailure()) finish(completion);
          },
          [self, finish](const UpdateAddEmailResponseModel& added) {
            const std::int64_t id = added.id;
            self->sendLoading(true);
            self->sendEmailOtpUseCase_->execute({.id = id})
                .sink(
                    finish,
                    [self, id](const EmptyResponseModel&) { self->publish(UpdateAddEmailOutput::EmailSubmitted{id}); })
                .store(self->cancellables_);
          })
      .store(cancellables_);
}

}  // namespace talvex
