// The verified list of the phone and e-mail steps, in one shape for both: one UserDataItemView
// row per entry (registered under "CustomCell"; make-default at once, delete after the cell's
// confirmation), the add button that opens the step's entry screen for a further entry (hidden by
// the step's own rule on the count), and approve, which hands the step back to the onboarding
// step engine.
//
// Thread contract: main queue only; the view model's outputs are received on the main queue.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_VERIFIED_CONTACTS_SCREEN_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_VERIFIED_CONTACTS_SCREEN_H_

#include <memory>
#include <string>

#include "TalvexFramework/steps/contact_credentials/contact_steps/contact_table.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/verified_contacts_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/cells/user_data_item_view.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "platform/reactive/passthrough_subject.h"
#include "platform/ui/button.h"
#include "platform/ui/table_view.h"

namespace talvex {

class VerifiedContactsScreen : public BaseViewController,
                               public platform::ui::UITableViewDataSource,
                               public platform::ui::UITableViewDelegate {
 public:
  static constexpr const char* kCellIdentifier = contact_steps::kContactCellIdentifier;
  static constexpr platform::ui::CGFloat kRowHeight = contact_steps::kContactRowHeight;

  std::weak_ptr<CustomButton> approveButton;

  const std::shared_ptr<VerifiedContactsViewModel>& contactsViewModel() const { return screenViewModel_; }
  // The step's add button and table.
  virtual std::shared_ptr<platform::ui::UIButton> addButton() const = 0;
  virtual std::shared_ptr<platform::ui::UITableView> tableView() const = 0;

  void viewDidLoad() override;
  void bind() override;

  // UITableViewDataSource and UITableViewDelegate (selecting a row does nothing).
  int numberOfRowsInSection(platform::ui::UITableView& tableView, int section) override;
  std::shared_ptr<platform::ui::UITableViewCell> cellForRowAt(platform::ui::UITableView& tableView,
                                                              platform::ui::IndexPath indexPath) override;

  // Actions.
  void approveButtonAction();
  void addButtonAction();

 protected:
  explicit VerifiedContactsScreen(std::shared_ptr<VerifiedContactsViewModel> viewModel);

  // The title of the add button ("addPhone" or "addMail").
  virtual std::string addButtonTitle() const = 0;
  // Whether the add button hides for a list of `count` entries.
  virtual bool hidesAddButton(std::size_t count) const = 0;
  // Sets what the step's cells show beyond the text and the default mark (icon, font, kind).
  virtual void styleCell(UserDataItemView& cell) const = 0;
  // Pushes the step's entry screen for a further entry.
  virtual void pushAddScreen() = 0;
  // Builds the root view with the step's outlets and approveButton.
  void loadView() override = 0;

 private:
  void handle(const VerifiedContactsViewModel::Output& output);

  const std::shared_ptr<VerifiedContactsViewModel> screenViewModel_;
  platform::reactive::PassthroughSubject<VerifiedContactsViewModel::Input> input_;
  // The rows the table shows: the list as it was at the last reload.
  std::vector<ContactRow> shownRows_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_VERIFIED_CONTACTS_SCREEN_H_
