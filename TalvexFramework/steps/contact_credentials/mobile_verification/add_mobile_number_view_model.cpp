#include "TalvexFramework/steps/contact_credentials/mobile_verification/add_mobile_number_view_model.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

using platform::reactive::Completion;

AddMobileNumberViewModel::AddMobileNumberViewModel(std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
                                                   std::shared_ptr<GetCountriesUseCase> getCountriesUseCase,
                                                   std::shared_ptr<AddPhoneNumberUseCase> addPhoneNumberUseCase,
                                                   std::shared_ptr<SendPhoneOtpUseCase> sendPhoneOtpUseCase)
    : ContactStepViewModel(std::move(configurationViewModel)),
      addPhoneNumberUseCase_(std::move(addPhoneNumberUseCase)),
      sendPhoneOtpUseCase_(std::move(sendPhoneOtpUseCase)),
      countries_(std::move(getCountriesUseCase)) {}

void AddMobileNumberViewModel::handle(const Input& input) {
  std::visit(Overloaded{
                 [this](const AddMobileNumberInput::CountryChanged& c) { countries_.select(c.country); },
                 [this](const AddMobileNumberInput::GetCountries&) { getCountries(); },
                 [this](const AddMobileNumberInput::PhoneSubmitted&) { submitPhone(); },
             },
             input);
}

void AddMobileNumberViewModel::getCountries() {
  if (!beginRequest()) return;
  setLoading(true);
  countries_.lookUp<AddMobileNumberOutput>(RequestHold(shared_from_this()), cancellables_,
                                           &AddMobileNumberViewModel::setLoading,
                                           &AddMobileNumberViewModel::sendFailure);
}

void AddMobileNumberViewModel::submitPhone() {
  if (!beginRequest()) return;
  setLoading(true);
  const RequestHold self(shared_from_this());
  const std::string code = selectedCountry() ? selectedCountry()->code.value_or("") : std::string();
  addPhoneNumberUseCase_->execute({.countryCode = code, .phoneNumber = phoneValidator()->text()})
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

void AddMobileNumberViewModel::sendCode() {
  setLoading(true);
  const RequestHold self(shared_from_this());
  sendPhoneOtpUseCase_->execute({})
      .sink(
          [self](const Completion& completion) {
            self->endRequest();
            self->setLoading(false);
            if (completion.isFailure()) self->sendFailure(completion.error());
          },
          [self](const EmptyResponseModel&) { self->publish(AddMobileNumberOutput::PhoneSubmitted{}); })
      .store(cancellables_);
}

}  // namespace talvex
