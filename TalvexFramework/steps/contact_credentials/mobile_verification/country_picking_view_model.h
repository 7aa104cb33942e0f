// The country part of the two add-phone view models (the onboarding phone step's and the update
// flow's): the lookup run as the view model's request, the list it answered, the country picked and
// the number check that follows it. The view model derives from it beside its request state and
// input/output bases, and befriends it and CountryLookup:
//
//   class AddMobileNumberViewModel final : public ContactStepViewModel,
//                                          public InputOutputViewModel<AddMobileNumberViewModel, ...>,
//                                          public CountryPickingViewModel<AddMobileNumberViewModel,
//                                                                         AddMobileNumberOutput> {...};
//
// Thread contract: as CountryLookup's.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_COUNTRY_PICKING_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_COUNTRY_PICKING_VIEW_MODEL_H_

#include <memory>
#include <optional>
#include <vector>

#include "TalvexFramework/steps/contact_credentials/mobile_verification/country_lookup.h"

namespace talvex {

template <class Self, class Outputs>
class CountryPickingViewModel {
 public:
  // The country lookup (also the `getCountries` input). Ignored while a request runs.
  void getCountries() {
    Self& self = static_cast<Self&>(*this);
    if (!self.beginRequest()) return;
    countries_.template lookUp<Outputs>(RequestHold(self.shared_from_this()), self.cancellables_, &Self::sendLoading,
                                        &Self::sendError);
  }

  std::vector<CountryModel> countriesList() const { return countries_.countriesList(); }
  const std::optional<CountryModel>& selectedCountry() const { return countries_.selectedCountry(); }
  // Shared with the screen's number field.
  const std::shared_ptr<MobileNumberValidator>& phoneValidator() const { return countries_.phoneValidator(); }

 protected:
  explicit CountryPickingViewModel(std::shared_ptr<GetCountriesUseCase> getCountriesUseCase)
      : countries_(std::move(getCountriesUseCase)) {}

  // The list, the picked country and the number check.
  CountryLookup countries_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_COUNTRY_PICKING_VIEW_MODEL_H_
