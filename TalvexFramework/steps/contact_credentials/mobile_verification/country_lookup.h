// The country lookup of the two add-phone view models (the onboarding phone step and the update
// flow's add-phone item): GET "/Lookups/Countries", the list it answered, the country the applicant
// picked and the number check that follows it.
//
// A country's pattern that begins with "^01" is replaced by "([0-1][0-9]{9,10})$". The outcome of a
// lookup, told to the owning view model through its outputs `CountriesFetched` (a usable list),
// `CountriesFailed` (a TalvexError, already sent on `error`) and `CountriesUnusable` (an empty list,
// or one that does not decode):
//
//   if (!beginRequest()) return;  // true on isLoading
//   countries_.lookUp<AddMobileNumberOutput>(RequestHold(shared_from_this()), cancellables_,
//                                            &AddMobileNumberViewModel::sendLoading,
//                                            &AddMobileNumberViewModel::sendError);
//
// The owner befriends CountryLookup (its endRequestKeepingLoader(), or endRequest() where it has
// none, and publish() are protected). The list is
// stored when the reply's value comes; the owner hears of it in the completion, after its request
// has ended (a retry tapped on a popup is then not turned away as a second request) and before the
// loader goes.
//
// Thread contract: lookUp() and select() on the main queue, where the country and the validator
// change; replies on the URL session's queue, where the list is stored (under a lock) and the
// owner's outputs, loader and error are sent.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_COUNTRY_LOOKUP_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_COUNTRY_LOOKUP_H_

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "TalvexFramework/core/validators/mobile_number_validator.h"
#include "TalvexFramework/networking/errors/talvex_error.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_models.h"
#include "TalvexFramework/uikit/base/request_hold.h"
#include "platform/reactive/cancellable.h"

namespace talvex {

class GetCountriesUseCase;

class CountryLookup {
 public:
  // The replacement of every country pattern that begins with "^01".
  static constexpr std::string_view kLocalNumberRegex = "([0-1][0-9]{9,10})$";

  explicit CountryLookup(std::shared_ptr<GetCountriesUseCase> getCountriesUseCase);

  // Looks the countries up for the view model `self` holds, which has begun its request and turned
  // its loader on; `loading` and `failure` are its members that send the loader and an error.
  template <class Outputs, class Owner, class Loading, class Failure>
  void lookUp(const RequestHold<Owner>& self, platform::reactive::Cancellables& cancelables, Loading loading,
              Failure failure) {
    Steps steps{
        // The request ends; the loader stays until the outcome is told.
        .requestEnded =
            [self] {
              if constexpr (requires { self->endRequestKeepingLoader(); }) {
                self->endRequestKeepingLoader();
              } else {
                self->endRequest();
              }
            },
        .loading = [self, loading](bool on) { (self.get().get()->*loading)(on); },
        .fetched =
            [self](std::vector<CountryModel> countries) {
              self->publish(typename Outputs::CountriesFetched{std::move(countries)});
            },
        .failed =
            [self, failure](const std::shared_ptr<const TalvexError>& error) {
              (self.get().get()->*failure)(error);
              self->publish(typename Outputs::CountriesFailed{});
            },
        .unusable = [self] { self->publish(typename Outputs::CountriesUnusable{}); },
    };
    run(std::move(steps), cancelables);
  }

  // The list of the last lookup that answered one.
  std::vector<CountryModel> countriesList() const;
  // Picks `country` and checks the number against its pattern from now on.
  void select(const CountryModel& country);
  const std::optional<CountryModel>& selectedCountry() const { return selectedCountry_; }
  const std::shared_ptr<MobileNumberValidator>& phoneValidator() const { return phoneValidator_; }

 private:
  // What the owner does at each point of a lookup.
  struct Steps {
    std::function<void()> requestEnded;
    std::function<void(bool)> loading;
    std::function<void(std::vector<CountryModel>)> fetched;
    std::function<void(const std::shared_ptr<const TalvexError>&)> failed;
    std::function<void()> unusable;
  };
  // The list, shared with the reply's value handler.
  struct Stored {
    std::mutex mutex;
    std::vector<CountryModel> countries;
  };

  void run(Steps steps, platform::reactive::Cancellables& cancelables);

  const std::shared_ptr<GetCountriesUseCase> getCountriesUseCase_;
  const std::shared_ptr<Stored> stored_ = std::make_shared<Stored>();
  std::optional<CountryModel> selectedCountry_;
  const std::shared_ptr<MobileNumberValidator> phoneValidator_ = std::make_shared<MobileNumberValidator>();
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_COUNTRY_LOOKUP_H_
