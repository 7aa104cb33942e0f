// The e-mail step's verified list: GET "/onboarding/EmailInfo/GetVerifiedEmails", POST
// "/onboarding/EmailInfo/SetDefault" and "/onboarding/EmailInfo/Delete" {"email"}, and POST
// "/onboarding/EmailInfo/Approve".
// Thread contract: as VerifiedContactsViewModel's.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_MANAGE_EMAILS_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_MANAGE_EMAILS_VIEW_MODEL_H_

#include <vector>

#include "TalvexFramework/steps/contact_credentials/contact_steps/verified_list_view_model.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/email_verification_use_cases.h"

namespace talvex {

class ManageEmailsViewModel final
    : public VerifiedListViewModel<ApproveEmailsUseCase, GetVerifiedEmailsUseCase, SetDefaultEmailUseCase,
                                   DeleteEmailUseCase, VerifiedEmail, &VerifiedEmail::email> {
 public:
  using VerifiedListViewModel::VerifiedListViewModel;

  // The addresses of the last list reply.
  std::vector<VerifiedEmail> emailsList() const { return records(); }
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_MANAGE_EMAILS_VIEW_MODEL_H_
