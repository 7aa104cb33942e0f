// The phone step's entry screen: scene "MobileNumberViewController" of the storyboard
// "MobileVerificationStoryboard", opened by the onboarding step engine for step kind 3, and again
// by the verified list (with `isAddAnotherPhone`, which shows the back button) for a further
// number. The applicant picks a country in the picker (the one with code "20" is chosen when the
// list comes, else the first), types a national number checked against the country's pattern,
// confirms it in a warning popup, and once the view model has added it and a code was sent, the
// code screen is pushed with the country code and the number.
//
// When the country lookup fails, the error is shown and the country box then reads "Retry": a
// tap on it looks the countries up again. An empty list, or one that does not decode, selects no
// country and shows the "unExpectedError" popup with "retry" and "exit".
//
// Thread contract: main queue only; the view model's outputs are received on the main queue.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_ADD_MOBILE_NUMBER_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_ADD_MOBILE_NUMBER_VIEW_CONTROLLER_H_

#include <memory>

#include "TalvexFramework/steps/contact_credentials/mobile_verification/add_mobile_number_view_model.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/phone_entry_screen.h"

namespace talvex {

// The outlets, the country box and the picker's column are the phone entry form's; the lookup, the
// binding and the submission the phone entry screen's.
class AddMobileNumberViewController final
    : public PhoneEntryScreen<AddMobileNumberViewController, AddMobileNumberViewModel, AddMobileNumberInput,
                              AddMobileNumberOutput> {
 public:
  // Resolves "AddPhoneNumberUseCase", "GetCountriesUseCase" and "SendPhoneOtpUseCase" (a missing
  // entry is the registry's fatal trap).
  AddMobileNumberViewController();

  bool isAddAnotherPhone = false;

  void loadView() override;

  // Actions (the submission and the country picker are the phone entry screen's).
  void backButtonAction();

 private:
  friend PhoneEntryScreen;

  void setupUI();
  void pushCodeScreen(const AddMobileNumberOutput::PhoneSubmitted& submitted);
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_ADD_MOBILE_NUMBER_VIEW_CONTROLLER_H_
