/*
 * Runs the countries request and reports its outcome to the owning view model through the Steps
 * callbacks, and keeps the picked country and the number pattern it sets. The value handler only
 * stores the list under the mutex. The completion handler then reads it back and publishes, so
 * every outcome is told after the request has ended. Stored sits behind a shared_ptr that both
 * handlers capture, so the list stays alive for a reply that arrives late.
 */
#include "TalvexFramework/steps/contact_credentials/mobile_verification/country_lookup.h"

#include <string>

#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_use_cases.h"

namespace talvex {

using platform::reactive::Completion;

CountryLookup::CountryLookup(std::shared_ptr<GetCountriesUseCase> getCountriesUseCase)
    : getCountriesUseCase_(std::move(getCountriesUseCase)) {}

// Returns a copy under the lock, because the reply's value handler writes the list on another
// queue.
std::vector<CountryModel> CountryLookup::countriesList() const {
  std::lock_guard lock(stored_->mutex);
  return stored_->countries;
}

void CountryLookup::run(Steps steps, platform::reactive::Cancellables& cancelables) {
  getCountriesUseCase_->execute({})
      .sink(
          [steps = std::move(steps), stored = stored_](const Completion& completion) {
            // Ended before any outcome, so a retry tapped in response is not refused as a second
            // request.
            steps.requestEnded();
            if (!completion.isFailure()) {
              // The list read is whatever was last stored, so a success that carried no value
              // falls back to an earlier lookup's list, or to empty.
              std::vector<CountryModel> countries;
              {
                std::lock_guard lock(stored->mutex);
                countries = stored->countries;
              }
              if (countries.empty()) {
                steps.unusable();
              } else {
                steps.fetched(std::move(countries));
              }
              // On success the loader goes only after the owner has published the list or
              // unusable.
              steps.loading(false);
              return;
            }
            // On failure the loader goes first, then the error is sent.
            steps.loading(false);
            if (auto failure = std::dynamic_pointer_cast<const TalvexError>(completion.error())) {
              steps.failed(failure);
              return;
            }
            // A failure that is not a TalvexError, such as a reply that does not decode, publishes
            // unusable and sends no error.
            steps.unusable();
          },
          [stored = stored_](const std::vector<CountryModel>& countries) {
            std::lock_guard lock(stored->mutex);
            stored->countries = countries;
          })
      .store(cancelables);
}

void CountryLookup::select(const CountryModel& country) {
  selectedCountry_ = country;
  std::string pattern = country.phoneNumberRegex.value_or("");
  // For example "^0123" becomes kLocalNumberRegex. A country without a pattern hands the validator
  // an empty pattern.
  if (pattern.starts_with("^01")) pattern = std::string(kLocalNumberRegex);
  phoneValidator_->setPhoneRegex(std::move(pattern));
}

}  // namespace talvex
