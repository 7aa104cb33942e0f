// The phone and e-mail items' lists: scenes "UpdateManageMobileNumbersViewController" of
// "UpdateMobileVerificationStoryboard" and "UpdateManageEmailsViewController" of
// "UpdateEmailVerificationStoryBoard", pushed by a passed gate. One UserDataItemView row per
// registered entry (reuse identifier "CustomCell"): make default at once, delete after the cell's
// confirmation; either change, once accepted, ends the update flow with the update success popup
// (the list reload it starts runs underneath). The add button opens the kind's add screen; exit
// returns to the update steps list. Failures go through the base screen's error popup; a list that
// does not decode shows "unExpectedError".
// Thread contract: main queue only (the view model: VerifiedContactsViewModel's).
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_CONTACT_LIST_VIEW_CONTROLLERS_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_CONTACT_LIST_VIEW_CONTROLLERS_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TalvexFramework/flows/update/items/update_contact_repository.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/verified_contacts_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/cells/user_data_item_view.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/button.h"
#include "platform/ui/table_view.h"

namespace talvex {

// The list, make-default and delete calls of one kind; approve is never sent from these screens.
class UpdateContactListViewModel final : public VerifiedContactsViewModel {
 public:
  using Fetch = std::function<platform::reactive::AnyPublisher<std::vector<ContactRow>>()>;
  using Change = std::function<platform::reactive::AnyPublisher<EmptyResponseModel>(const std::string&)>;
  UpdateContactListViewModel(Fetch fetch, Change makeDefault, Change remove);

 protected:
  platform::reactive::AnyPublisher<std::vector<ContactRow>> fetchRequest() override { return fetch_(); }
  platform::reactive::AnyPublisher<EmptyResponseModel> makeDefaultRequest(const std::string& value) override {
    return makeDefault_(value);
  }
  platform::reactive::AnyPublisher<EmptyResponseModel> deleteRequest(const std::string& value) override {
    return remove_(value);
  }
  platform::reactive::AnyPublisher<EmptyResponseModel> approveRequest() override;

 private:
  const Fetch fetch_;
  const Change makeDefault_;
  const Change remove_;
};

class UpdateContactListScreen : public BaseViewController,
                                public platform::ui::UITableViewDataSource,
                                public platform::ui::UITableViewDelegate {
 public:
  const std::shared_ptr<UpdateContactListViewModel>& screenViewModel() const { return screenViewModel_; }

  void viewDidLoad() override;
  void bind() override;
  int numberOfRowsInSection(platform::ui::UITableView& tableView, int section) override;
  std::shared_ptr<platform::ui::UITableViewCell> cellForRowAt(platform::ui::UITableView& tableView,
                                                              platform::ui::IndexPath indexPath) override;
  void addAction();
  void exitAction();

 protected:
  UpdateContactListScreen(UpdateContactKind kind, std::shared_ptr<UpdateContactListViewModel> viewModel);
  virtual std::shared_ptr<platform::ui::UIButton> addButton() const = 0;
  virtual std::shared_ptr<platform::ui::UIButton> exitButton() const = 0;
  virtual std::shared_ptr<platform::ui::UITableView> tableView() const = 0;

  const UpdateContactKind kind_;

 private:
  void handle(const VerifiedContactsViewModel::Output& output);

  const std::shared_ptr<UpdateContactListViewModel> screenViewModel_;
  platform::reactive::PassthroughSubject<VerifiedContactsViewModel::Input> input_;
  std::vector<ContactRow> shownRows_;
};

class UpdateManageMobileNumbersViewController final : public UpdateContactListScreen {
 public:
  // Resolves "UpdateGetVerifiedPhonesUseCase", "UpdateSetDefaultPhoneUseCase", "UpdateDeletePhoneUseCase".
  UpdateManageMobileNumbersViewController();
  // The add button is `approveButton` ("addPhone"), the exit button `addPhoneButton` ("exit").
  std::weak_ptr<platform::ui::UIButton> addPhoneButton;
  std::weak_ptr<platform::ui::UIButton> approveButton;
  std::weak_ptr<platform::ui::UITableView> phonesTableView;

 protected:
  void loadView() override;
  std::shared_ptr<platform::ui::UIButton> addButton() const override { return approveButton.lock(); }
  std::shared_ptr<platform::ui::UIButton> exitButton() const override { return addPhoneButton.lock(); }
  std::shared_ptr<platform::ui::UITableView> tableView() const override { return phonesTableView.lock(); }
};

class UpdateManageEmailsViewController final : public UpdateContactListScreen {
 public:
  // Resolves "UpdateGetVerifiedEmailsUseCase", "UpdateSetDefaultEmailUseCase", "UpdateDeleteEmailUseCase".
  UpdateManageEmailsViewController();
  // The add button is `addEmailButton` ("addMail"), the exit button `approveButton` ("exit").
  std::weak_ptr<platform::ui::UIButton> addEmailButton;
  std::weak_ptr<platform::ui::UIButton> approveButton;
  std::weak_ptr<platform::ui::UITableView> emailsTableView;

 protected:
  void loadView() override;
  std::shared_ptr<platform::ui::UIButton> addButton() const override { return addEmailButton.lock(); }
  std::shared_ptr<platform::ui::UIButton> exitButton() const override { return approveButton.lock(); }
  std::shared_ptr<platform::ui::UITableView> tableView() const override { return emailsTableView.lock(); }
};

// Registers the scenes of the two lists in their storyboards.
void registerUpdateContactListScenes();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_CONTACT_LIST_VIEW_CONTROLLERS_H_
