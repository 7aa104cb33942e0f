#include "TalvexFramework/flows/update/items/update_add_contact_view_models.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/flows/update/items/update_contact_use_cases.h"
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
    : getCountriesUseCase_(std::move(getCountriesUseCase)),
      addPhoneNumberUseCase_(std::move(addPhoneNumberUseCase)),
      sendPhoneOtpUseCase_(std::move(sendPhoneOtpUseCase)),
      updatePhoneNumberUseCase_(std::move(updatePhoneNumberUseCase)) {}

std::vector<CountryModel> UpdateAddMobileNumberViewModel::countriesList() const {
  std::lock_guard lock(countriesMutex_);
  return countriesList_;
}

void UpdateAddMobileNumberViewModel::handle(const Input& input) {
  std::visit(Overloaded{
                 [this](const UpdateAddMobileNumberInput::PhoneSubmitted&) { submitPhone(); },
                 [this](const UpdateAddMobileNumberInput::CountryChanged& c) { countryChanged(c.country); },
                 [this](const UpdateAddMobileNumberInput::GetCountries&) { getCountries(); },
             },
             input);
}

void UpdateAddMobileNumberViewModel::getCountries() {
  if (!beginRequest()) return;
  sendLoading(true);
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
                self->publish(UpdateAddMobileNumberOutput::CountriesUnusable{});
              } else {
                self->publish(UpdateAddMobileNumberOutput::CountriesFetched{std::move(countries)});
              }
              self->sendLoading(false);
              return;
            }
            self->sendLoading(false);
            if (auto failure = std::dynamic_pointer_cast<const TalvexError>(completion.error())) {
              self->sendError(failure);
              self->publish(UpdateAddMobileNumberOutput::CountriesFailed{});
              return;
            }
            self->publish(UpdateAddMobileNumberOutput::CountriesUnusable{});
          },
          [self](const std::vector<CountryModel>& countries) {
            std::lock_guard lock(self->countriesMutex_);
            self->countriesList_ = countries;
          })
      .store(cancelables_);
}

void UpdateAddMobileNumberViewModel::countryChanged(const CountryModel& country) {
  selectedCountry_ = country;
  std::string pattern = country.phoneNumberRegex.value_or("");
  if (pattern.starts_with("^01")) pattern = std::string(kLocalNumberRegex);
  phoneValidator_->setPhoneRegex(std::move(pattern));
}

void UpdateAddMobileNumberViewModel::submitPhone() {
  if (!beginRequest()) return;
  sendLoading(true);
  const RequestHold self(shared_from_this());
  const std::string code = selectedCountry_ ? selectedCountry_->code.value_or("") : std::string();
  const auto finish = [self](const Completion& completion) {
    self->endRequest();
    self->sendLoading(false);
    if (completion.isFailure()) self->sendError(updateShownFailure(completion.error()));
  };
  addPhoneNumberUseCase_->execute({.countryCode = code, .phoneNumber = phoneValidator_->text()})
      .sink(
          [finish](const Completion& completion) {
            if (completion.isFailure()) finish(completion);
          },
          [self, finish](const UpdateAddPhoneNumberResponseModel& added) {
            const std::int64_t id = added.id;
            self->sendLoading(true);
            self->sendPhoneOtpUseCase_->execute({.id = id})
                .sink(finish, [self, id](const EmptyResponseModel&) {
                  self->publish(UpdateAddMobileNumberOutput::PhoneSubmitted{id});
                })
                .store(self->cancelables_);
          })
      .store(cancelables_);
}

// E-mail

UpdateAddEmailViewModel::UpdateAddEmailViewModel(std::shared_ptr<UpdateAddEmailUseCase> addEmailAddressUseCase,
                                                 std::shared_ptr<UpdateSendEmailOtpUseCase> sendEmailOtpUseCase)
    : addEmailAddressUseCase_(std::move(addEmailAddressUseCase)), sendEmailOtpUseCase_(std::move(sendEmailOtpUseCase)) {}

void UpdateAddEmailViewModel::handle(const Input&) {
  if (!beginRequest()) return;
  sendLoading(true);
  const RequestHold self(shared_from_this());
  const auto finish = [self](const Completion& completion) {
    self->endRequest();
    self->sendLoading(false);
    if (completion.isFailure()) self->sendError(updateShownFailure(completion.error()));
  };
  addEmailAddressUseCase_->execute({.email = emailValidator_->text()})
      .sink(
          [finish](const Completion& completion) {
            if (completion.isFailure()) finish(completion);
          },
          [self, finish](const UpdateAddEmailResponseModel& added) {
            const std::int64_t id = added.id;
            self->sendLoading(true);
            self->sendEmailOtpUseCase_->execute({.id = id})
                .sink(finish, [self, id](const EmptyResponseModel&) {
                  self->publish(UpdateAddEmailOutput::EmailSubmitted{id});
                })
                .store(self->cancelables_);
          })
      .store(cancelables_);
}

}  // namespace talvex
