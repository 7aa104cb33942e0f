// The phone step's verified list: scene "ManageMobileNumbersViewController" of the storyboard
// "MobileVerificationStoryboard", pushed by the code screen. Its view model loads GET
// "/onboarding/PhoneInfo/GetVerifiedPhones", changes the default or deletes with POST
// "/onboarding/PhoneInfo/SetDefault" and "/onboarding/PhoneInfo/Delete" {"phoneNumber"}, and
// approves with POST "/onboarding/PhoneInfo/Approve". "Add Phone" hides at exactly five numbers.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MANAGE_MOBILE_NUMBERS_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MANAGE_MOBILE_NUMBERS_VIEW_CONTROLLER_H_

#include <memory>
#include <vector>

#include "TalvexFramework/steps/contact_credentials/contact_steps/verified_contacts_screen.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/manage_mobile_phones_view_model.h"
#include "platform/ui/image_view.h"

namespace talvex {

class ManageMobileNumbersViewController final : public VerifiedContactsScreen {
 public:
  // Resolves "ApprovePhonesUseCase", "GetVerifiedPhonesUseCase", "SetDefaultPhoneUseCase" and
  // "DeletePhoneUseCase" (a missing entry is the registry's fatal trap).
  ManageMobileNumbersViewController();

  std::weak_ptr<platform::ui::UIButton> addPhoneButton;
  std::weak_ptr<platform::ui::UIImageView> imageView;
  std::weak_ptr<platform::ui::UITableView> phonesTableView;

  std::shared_ptr<platform::ui::UIButton> addButton() const override { return addPhoneButton.lock(); }
  std::shared_ptr<platform::ui::UITableView> tableView() const override { return phonesTableView.lock(); }

 protected:
  void loadView() override;
  std::string addButtonTitle() const override;
  bool hidesAddButton(std::size_t count) const override { return count == 5; }
  void styleCell(UserDataItemView& cell) const override;
  void pushAddScreen() override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MANAGE_MOBILE_NUMBERS_VIEW_CONTROLLER_H_
