// The phone step's entry view model: the country lookup, the number pattern of the chosen country,
// and the submission that adds the number (POST "/onboarding/PhoneInfo") and then asks for a code
// (POST "/onboarding/PhoneInfo/SendOtp"), the loader staying on from the add to the end of the
// send.
//
// The country's pattern comes from the gateway: a pattern that begins with "^01" is replaced by
// "([0-1][0-9]{9,10})$"; the validator treats a pattern that does not compile as none and stops
// a match that runs too long (MobileNumberValidator). A lookup whose list is empty or does not
// decode publishes `countriesUnusable` and no error; a lookup that fails with a TalvexError
// publishes it on `error` and then `countriesFailed`, so that the screen offers to try again.
//
// Thread contract: inputs on the main queue, where selectedCountry and the validator change;
// replies on the URL session's queue, where the list is stored (under a lock) and outputs,
// isLoading and error are sent.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_ADD_MOBILE_NUMBER_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_ADD_MOBILE_NUMBER_VIEW_MODEL_H_

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "TalvexFramework/core/validators/mobile_number_validator.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/contact_step_view_model.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/country_picking_view_model.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_use_cases.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"

namespace talvex {

struct AddMobileNumberInput {
  struct CountryChanged {
    CountryModel country;
  };
  struct GetCountries {};
  struct PhoneSubmitted {};
};
struct AddMobileNumberOutput {
  struct CountriesFetched {
    std::vector<CountryModel> countriesList;
  };
  struct PhoneSubmitted {};
  // The lookup failed with an error already sent on `error`.
  struct CountriesFailed {};
  // The lookup answered an empty list, or one that does not decode.
  struct CountriesUnusable {};
};

class AddMobileNumberViewModel final
    : public ContactStepViewModel,
      public InputOutputViewModel<
          AddMobileNumberViewModel,
          std::variant<AddMobileNumberInput::CountryChanged, AddMobileNumberInput::GetCountries,
                       AddMobileNumberInput::PhoneSubmitted>,
          std::variant<AddMobileNumberOutput::CountriesFetched, AddMobileNumberOutput::PhoneSubmitted,
                       AddMobileNumberOutput::CountriesFailed, AddMobileNumberOutput::CountriesUnusable>>,
      public CountryPickingViewModel<AddMobileNumberViewModel, AddMobileNumberOutput> {
 public:
  using Input = InputType;
  using Output = OutputType;

  AddMobileNumberViewModel(std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
                           std::shared_ptr<GetCountriesUseCase> getCountriesUseCase,
                           std::shared_ptr<AddPhoneNumberUseCase> addPhoneNumberUseCase,
                           std::shared_ptr<SendPhoneOtpUseCase> sendPhoneOtpUseCase);

 protected:
  void handle(const Input& input) override;

 private:
  friend class CountryLookup;
  friend CountryPickingViewModel;

  void submitPhone();

  const std::shared_ptr<AddPhoneNumberUseCase> addPhoneNumberUseCase_;
  const std::shared_ptr<SendPhoneOtpUseCase> sendPhoneOtpUseCase_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_ADD_MOBILE_NUMBER_VIEW_MODEL_H_
