// The update flow's add screen of a phone number, pushed by the number list's add button: scene
// "UpdateAddMobileNumberViewController" of "UpdateMobileVerificationStoryboard". The applicant
// types the new number (in the country picked from the gateway's list, the one with code "20"
// chosen when the list comes, else the first), confirms it in a warning popup, and once it has been
// added and a code sent for it the code screen is pushed with the number and the new entry's id.
// Skip returns to the update steps list.
//
// The country lookup: a failure is shown and the country box then reads "Retry" (a tap looks
// again); an empty list or one that does not decode selects no country, leaves the field without
// its check (submit sends nothing) and shows "unExpectedError" with "retry" and "exit" (back to the
// update steps list).
//
// Thread contract: main queue only; the view model's outputs are received on the main queue.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ADD_MOBILE_NUMBER_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ADD_MOBILE_NUMBER_VIEW_CONTROLLER_H_

#include <cstdint>
#include <memory>

#include "TalvexFramework/flows/update/items/update_add_contact_view_models.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/phone_entry_screen.h"
#include "TalvexFramework/uikit/controls/talvex_buttons.h"

namespace talvex {

// The outlets, the country box and the picker's column are the phone entry form's; the lookup, the
// binding and the submission the phone entry screen's.
class UpdateAddMobileNumberViewController final
    : public PhoneEntryScreen<UpdateAddMobileNumberViewController, UpdateAddMobileNumberViewModel,
                              UpdateAddMobileNumberInput, UpdateAddMobileNumberOutput> {
 public:
  // Resolves "UpdateAddPhoneNumberUseCase", "GetCountriesUseCase", "UpdateSendPhoneOtpUseCase" and
  // "UpdatePhoneNumberUseCase" (a missing entry is the registry's fatal trap).
  UpdateAddMobileNumberViewController();

  // Outlet beside the form's: back to the update steps list.
  std::weak_ptr<TalvexWhiteButton> exitButton;

  void loadView() override;

  // Actions (the submission and the country picker are the phone entry screen's).
  void skipButtonAction();
  void backButtonAction();

 private:
  friend PhoneEntryScreen;

  void setupUI();
  void pushCodeScreen(const UpdateAddMobileNumberOutput::PhoneSubmitted& submitted);
};

// Registers the scene in its storyboard, and its nib.
void registerUpdateAddMobileNumberScene();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ADD_MOBILE_NUMBER_VIEW_CONTROLLER_H_
