// The view models of the update flow's add screens: a new phone number (in the country the
// applicant picks, checked against its pattern) or a new e-mail address is added, and once the
// gateway has answered with the new entry's id, a code is sent for it; the loader stays on from
// the add to the end of the send.
//
// Failures: a TalvexError is shown as it is; a reply that does not decode (an add reply without an
// integer "id", say) as "unExpectedError". The phone screen's country lookup, as on the onboarding
// phone step: a lookup that fails with a TalvexError sends it on `error`, then `countriesFailed`
// (the screen offers to look again); an empty list or one that does not decode sends
// `countriesUnusable` and no error.
//
// Thread contract: inputs on the main queue, where the country and the validator change; replies
// on the URL session's queue, where the list is stored (under a lock) and outputs, isLoading and
// error are sent.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ADD_CONTACT_VIEW_MODELS_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ADD_CONTACT_VIEW_MODELS_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "TalvexFramework/core/validators/email_validator.h"
#include "TalvexFramework/core/validators/mobile_number_validator.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/country_picking_view_model.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_models.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"

namespace talvex {

class UpdateAddPhoneNumberUseCase;
class UpdateSendPhoneOtpUseCase;
class UpdatePhoneNumberUseCase;
class UpdateAddEmailUseCase;
class UpdateSendEmailOtpUseCase;

struct UpdateAddMobileNumberInput {
  struct PhoneSubmitted {};
  struct CountryChanged {
    CountryModel country;
  };
  struct GetCountries {};
};
struct UpdateAddMobileNumberOutput {
  // The number was added as entry `id` and a code was sent for it.
  struct PhoneSubmitted {
    std::int64_t id = 0;
  };
  struct CountriesFetched {
    std::vector<CountryModel> countriesList;
  };
  // The lookup failed with an error already sent on `error`.
  struct CountriesFailed {};
  // The lookup answered an empty list, or one that does not decode.
  struct CountriesUnusable {};
};

class UpdateAddMobileNumberViewModel final
    : public RequestStateViewModel,
      public InputOutputViewModel<
          UpdateAddMobileNumberViewModel,
          std::variant<UpdateAddMobileNumberInput::PhoneSubmitted, UpdateAddMobileNumberInput::CountryChanged,
                       UpdateAddMobileNumberInput::GetCountries>,
          std::variant<UpdateAddMobileNumberOutput::PhoneSubmitted, UpdateAddMobileNumberOutput::CountriesFetched,
                       UpdateAddMobileNumberOutput::CountriesFailed, UpdateAddMobileNumberOutput::CountriesUnusable>>,
      public CountryPickingViewModel<UpdateAddMobileNumberViewModel, UpdateAddMobileNumberOutput> {
 public:
  using Input = InputType;
  using Output = OutputType;

  UpdateAddMobileNumberViewModel(std::shared_ptr<GetCountriesUseCase> getCountriesUseCase,
                                 std::shared_ptr<UpdateAddPhoneNumberUseCase> addPhoneNumberUseCase,
                                 std::shared_ptr<UpdateSendPhoneOtpUseCase> sendPhoneOtpUseCase,
                                 std::shared_ptr<UpdatePhoneNumberUseCase> updatePhoneNumberUseCase);

 protected:
  void handle(const Input& input) override;

 private:
  friend class CountryLookup;
  friend CountryPickingViewModel;

  void submitPhone();

  const std::shared_ptr<UpdateAddPhoneNumberUseCase> addPhoneNumberUseCase_;
  const std::shared_ptr<UpdateSendPhoneOtpUseCase> sendPhoneOtpUseCase_;
  // Held for the screen; this screen never runs it.
  const std::shared_ptr<UpdatePhoneNumberUseCase> updatePhoneNumberUseCase_;
};

struct UpdateAddEmailInput {
  struct EmailSubmitted {};
};
struct UpdateAddEmailOutput {
  // The address was added as entry `id` and a code was sent for it.
  struct EmailSubmitted {
    std::int64_t id = 0;
  };
};

class UpdateAddEmailViewModel final
    : public RequestStateViewModel,
      public InputOutputViewModel<UpdateAddEmailViewModel, std::variant<UpdateAddEmailInput::EmailSubmitted>,
                                  std::variant<UpdateAddEmailOutput::EmailSubmitted>> {
 public:
  using Input = InputType;
  using Output = OutputType;

  UpdateAddEmailViewModel(std::shared_ptr<UpdateAddEmailUseCase> addEmailAddressUseCase,
                          std::shared_ptr<UpdateSendEmailOtpUseCase> sendEmailOtpUseCase);

  // Shared with the screen's address field.
  const std::shared_ptr<EmailValidator>& emailValidator() const { return emailValidator_; }

 protected:
  void handle(const Input& input) override;

 private:
  const std::shared_ptr<UpdateAddEmailUseCase> addEmailAddressUseCase_;
  const std::shared_ptr<UpdateSendEmailOtpUseCase> sendEmailOtpUseCase_;
  const std::shared_ptr<EmailValidator> emailValidator_ = std::make_shared<EmailValidator>();
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ADD_CONTACT_VIEW_MODELS_H_
