// The phone step's verified list: scene "ManageMobileNumbersViewController" of the storyboard
// "MobileVerificationStoryboard", pushed by the code screen. Its view model loads GET
// "/onboarding/PhoneInfo/GetVerifiedPhones", changes the default or deletes with POST
// "/onboarding/PhoneInfo/SetDefault" and "/onboarding/PhoneInfo/Delete" {"phoneNumber"}, and
// approves with POST "/onboarding/PhoneInfo/Approve". "Add Phone" hides at exactly five numbers.
// Thread contract: main queue only (the view model: VerifiedContactsViewModel's).
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MANAGE_MOBILE_NUMBERS_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_MANAGE_MOBILE_NUMBERS_VIEW_CONTROLLER_H_

#include <memory>
#include <vector>

#include "TalvexFramework/steps/contact_credentials/contact_steps/verified_contacts_screen.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_use_cases.h"
#include "platform/ui/image_view.h"

namespace talvex {

class ManageMobilePhonesViewModel final : public VerifiedContactsViewModel {
 public:
  ManageMobilePhonesViewModel(std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
                              std::shared_ptr<ApprovePhonesUseCase> approvePhonesUseCase,
                              std::shared_ptr<GetVerifiedPhonesUseCase> getVerifiedPhonesUseCase,
                              std::shared_ptr<SetDefaultPhoneUseCase> setDefaultPhoneUseCase,
                              std::shared_ptr<DeletePhoneUseCase> deletePhoneUseCase);

  // The numbers of the last list reply.
  std::vector<VerifiedPhone> phonesList() const;

 protected:
  platform::reactive::AnyPublisher<std::vector<ContactRow>> fetchRequest() override;
  platform::reactive::AnyPublisher<EmptyResponseModel> makeDefaultRequest(const std::string& value) override;
  platform::reactive::AnyPublisher<EmptyResponseModel> deleteRequest(const std::string& value) override;
  platform::reactive::AnyPublisher<EmptyResponseModel> approveRequest() override;

 private:
  const std::shared_ptr<ApprovePhonesUseCase> approvePhonesUseCase_;
  const std::shared_ptr<GetVerifiedPhonesUseCase> getVerifiedPhonesUseCase_;
  const std::shared_ptr<SetDefaultPhoneUseCase> setDefaultPhoneUseCase_;
  const std::shared_ptr<DeletePhoneUseCase> deletePhoneUseCase_;
};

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
