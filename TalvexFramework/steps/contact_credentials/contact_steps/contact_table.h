// The table of the verified phone-number and e-mail lists (the onboarding steps' lists and the
// update flow's): rows 60 points high of UserDataItemView cells registered under "CustomCell", the
// screen its data source and delegate. Each cell shows one entry (identifier
// "UserDataItemView.<row>") and hands its delete and make-default taps on as the list's inputs.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_CONTACT_TABLE_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_CONTACT_TABLE_H_

#include <functional>
#include <memory>
#include <vector>

#include "TalvexFramework/steps/contact_credentials/contact_steps/verified_contacts_view_model.h"
#include "TalvexFramework/uikit/cells/user_data_item_view.h"
#include "platform/ui/table_view.h"

namespace talvex::contact_steps {

inline constexpr const char* kContactCellIdentifier = "CustomCell";
inline constexpr platform::ui::CGFloat kContactRowHeight = 60;

// Registers the cell and makes `screen` the table's data source and delegate.
void setUpContactTable(platform::ui::UITableView& table,
                       const std::shared_ptr<platform::ui::UITableViewDataSource>& source,
                       const std::shared_ptr<platform::ui::UITableViewDelegate>& delegate);

template <class Screen>
void setUpContactTable(platform::ui::UITableView& table, const std::shared_ptr<Screen>& screen) {
  setUpContactTable(table, std::static_pointer_cast<platform::ui::UITableViewDataSource>(screen),
                    std::static_pointer_cast<platform::ui::UITableViewDelegate>(screen));
}

// The cell of `indexPath` showing `rows`' entry, dressed by `style` (icon, type, font); its taps
// go to `send`. An empty plain cell when the row is out of range or no cell can be dequeued.
std::shared_ptr<platform::ui::UITableViewCell> contactCell(
    platform::ui::UITableView& table, platform::ui::IndexPath indexPath, const std::vector<ContactRow>& rows,
    const std::function<void(UserDataItemView&)>& style,
    std::function<void(const VerifiedContactsViewModel::Input&)> send);

}  // namespace talvex::contact_steps

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_CONTACT_TABLE_H_
