// The phone step's verified list: GET "/onboarding/PhoneInfo/GetVerifiedPhones", POST
// "/onboarding/PhoneInfo/SetDefault" and "/onboarding/PhoneInfo/Delete" {"phoneNumber"}, and POST
// "/onboarding/PhoneInfo/Approve".
// Thread contract: as VerifiedContactsViewModel's.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MANAGE_MOBILE_PHONES_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MANAGE_MOBILE_PHONES_VIEW_MODEL_H_

#include <vector>

#include "TalvexFramework/steps/contact_credentials/contact_steps/verified_list_view_model.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_use_cases.h"

namespace talvex {

class ManageMobilePhonesViewModel final
    : public VerifiedListViewModel<ApprovePhonesUseCase, GetVerifiedPhonesUseCase, SetDefaultPhoneUseCase,
                                   DeletePhoneUseCase, VerifiedPhone, &VerifiedPhone::phoneNumber> {
 public:
  using VerifiedListViewModel::VerifiedListViewModel;

  // The numbers of the last list reply.
  std::vector<VerifiedPhone> phonesList() const { return records(); }
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MANAGE_MOBILE_PHONES_VIEW_MODEL_H_
