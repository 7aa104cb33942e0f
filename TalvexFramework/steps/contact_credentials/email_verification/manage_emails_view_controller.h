// The e-mail step's verified list: scene "ManageEmailsViewController" of the storyboard
// "EmailVerificationStoryBoard", pushed by the code screen. Its view model loads GET
// "/onboarding/EmailInfo/GetVerifiedEmails", changes the default or deletes with POST
// "/onboarding/EmailInfo/SetDefault" and "/onboarding/EmailInfo/Delete" {"email"}, and approves
// with POST "/onboarding/EmailInfo/Approve". "Add Mail" hides from five addresses on.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_MANAGE_EMAILS_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_MANAGE_EMAILS_VIEW_CONTROLLER_H_

#include <memory>
#include <vector>

#include "TalvexFramework/steps/contact_credentials/contact_steps/verified_contacts_screen.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/manage_emails_view_model.h"

namespace talvex {

class ManageEmailsViewController final : public VerifiedContactsScreen {
 public:
  // Resolves "ApproveEmailsUseCase", "GetVerifiedEmailsUseCase", "SetDefaultEmailUseCase" and
  // "DeleteEmailUseCase" (a missing entry is the registry's fatal trap).
  ManageEmailsViewController();

  std::weak_ptr<platform::ui::UIButton> addEmailButton;
  std::weak_ptr<platform::ui::UITableView> emailsTableView;

  std::shared_ptr<platform::ui::UIButton> addButton() const override { return addEmailButton.lock(); }
  std::shared_ptr<platform::ui::UITableView> tableView() const override { return emailsTableView.lock(); }

 protected:
  void loadView() override;
  std::string addButtonTitle() const override;
  bool hidesAddButton(std::size_t count) const override { return count > 4; }
  void styleCell(UserDataItemView& cell) const override;
  void pushAddScreen() override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_EMAIL_VERIFICATION_MANAGE_EMAILS_VIEW_CONTROLLER_H_
