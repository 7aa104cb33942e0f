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
      getCountriesUseCase_(std::move(getCountriesUseCase)),
      addPhoneNumberUseCase_(std::move(addPhoneNumberUseCase)),
      sendPhoneOtpUseCase_(std::move(sendPhoneOtpUseCase)) {}

std::vector<CountryModel> AddMobileNumberViewModel::countriesList() const {
  std::lock_guard lock(countriesMutex_);
  return countriesList_;
}

void AddMobileNumberViewModel::handle(const Input& input) {
  std::visit(Overloaded{
                 [this](const AddMobileNumberInput::CountryChanged& c) { countryChanged(c.country); },
                 [this](const AddMobileNumberInput::GetCountries&) { getCountries(); },
                 [this](const AddMobileNumberInput::PhoneSubmitted&) { submitPhone(); },
             },
             input);
}

void AddMobileNumberViewModel::getCountries() {
  if (!beginRequest()) return;
  setLoading(true);
  const RequestHold self(shared_from_this());
  getCountriesUseCase_->execute({})
      .sink(
          [self](const Completion& completion) {
            self->endRequest();
            // The screen hears of the list once the request has ended (a retry tapped on its popup
            // is then not turned away as a second request) and before the loader goes.
            if (!completion.isFailure()) {
              auto countries = self->countriesList();
              if (countries.empty()) {
                self->publish(AddMobileNumberOutput::CountriesUnusable{});
              } else {
                self->publish(AddMobileNumberOutput::CountriesFetched{std::move(countries)});
              }
              self->setLoading(false);
              return;
            }
            self->setLoading(false);
            if (std::dynamic_pointer_cast<const TalvexError>(completion.error())) {
              self->sendFailure(completion.error());
              self->publish(AddMobileNumberOutput::CountriesFailed{});
              return;
            }
            self->publish(AddMobileNumberOutput::CountriesUnusable{});
          },
          [self](const std::vector<CountryModel>& countries) {
            std::lock_guard lock(self->countriesMutex_);
            self->countriesList_ = countries;
          })
      .store(cancelables_);
}

void AddMobileNumberViewModel::countryChanged(const CountryModel& country) {
  selectedCountry_ = country;
  std::string pattern = country.phoneNumberRegex.value_or("");
  if (pattern.starts_with("^01")) pattern = std::string(kLocalNumberRegex);
  phoneValidator_->setPhoneRegex(std::move(pattern));
}

void AddMobileNumberViewModel::submitPhone() {
  if (!beginRequest()) return;
  setLoading(true);
  const RequestHold self(shared_from_this());
  const std::string code = selectedCountry_ ? selectedCountry_->code.value_or("") : std::string();
  addPhoneNumberUseCase_->execute({.countryCode = code, .phoneNumber = phoneValidator_->text()})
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
      .store(cancelables_);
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
      .store(cancelables_);
}

}  // namespace talvex
