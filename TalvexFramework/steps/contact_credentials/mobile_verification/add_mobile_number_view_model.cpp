/*
 * Routes each input of the phone step's entry screen to the country part or to the number
 * submission. A submission begins the view model's request and adds the number, built from the
 * chosen country's code and the shared validator's text. It then asks for a code and publishes
 * PhoneSubmitted last. The RequestHold taken from shared_from_this() is captured by every closure,
 * so the view model outlives the screen while replies are pending.
 */
#include "TalvexFramework/steps/contact_credentials/mobile_verification/add_mobile_number_view_model.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

AddMobileNumberViewModel::AddMobileNumberViewModel(std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
                                                   std::shared_ptr<GetCountriesUseCase> getCountriesUseCase,
                                                   std::shared_ptr<AddPhoneNumberUseCase> addPhoneNumberUseCase,
                                                   std::shared_ptr<SendPhoneOtpUseCase> sendPhoneOtpUseCase)
    : ContactStepViewModel(std::move(configurationViewModel)),
      CountryPickingViewModel(std::move(getCountriesUseCase)),
      addPhoneNumberUseCase_(std::move(addPhoneNumberUseCase)),
      sendPhoneOtpUseCase_(std::move(sendPhoneOtpUseCase)) {}

void AddMobileNumberViewModel::handle(const Input& input) {
  // CountryChanged goes straight to countries_.select, which also swaps the number pattern.
  // GetCountries runs the lookup, which is turned away while a request runs.
  std::visit(Overloaded{
                 [this](const AddMobileNumberInput::CountryChanged& c) { countries_.select(c.country); },
                 [this](const AddMobileNumberInput::GetCountries&) { getCountries(); },
                 [this](const AddMobileNumberInput::PhoneSubmitted&) { submitPhone(); },
             },
             input);
}

void AddMobileNumberViewModel::submitPhone() {
  // A second submit while a request is in flight stops here, so only one add runs at a time.
  if (!beginRequest()) return;
  const RequestHold self(shared_from_this());
  // With no country picked, or a picked country without a code, the add is sent with an empty
  // country code.
  const std::string code = selectedCountry() ? selectedCountry()->code.value_or("") : std::string();
  // The send is passed as a closure and not executed at this line.
  addThenSendCode(
      RequestHold<ContactStepViewModel>(self.get()),
      addPhoneNumberUseCase_->execute({.countryCode = code, .phoneNumber = phoneValidator()->text()}),
      [self] { return self->sendPhoneOtpUseCase_->execute({}); },
      [self] { self->publish(AddMobileNumberOutput::PhoneSubmitted{}); });
}

}  // namespace talvex
