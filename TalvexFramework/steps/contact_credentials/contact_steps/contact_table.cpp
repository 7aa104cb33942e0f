/*
 * Wires the verified-contact tables: setUpContactTable sets the row height, hands the table its
 * delegate and data source and registers the cell factory. contactCell, called from a data
 * source's cellForRowAt, fills a dequeued UserDataItemView from the row snapshot and turns its two
 * taps into view-model inputs through `send`.
 */
#include "TalvexFramework/steps/contact_credentials/contact_steps/contact_table.h"

#include <string>
#include <utility>

namespace talvex::contact_steps {

namespace ui = platform::ui;

void setUpContactTable(ui::UITableView& table, const std::shared_ptr<ui::UITableViewDataSource>& source,
                       const std::shared_ptr<ui::UITableViewDelegate>& delegate) {
  table.rowHeight = kContactRowHeight;
  table.delegate = delegate;
  table.dataSource = source;
  // The factory builds each new cell in the default style under the identifier it is asked for, so
  // dequeues of kContactCellIdentifier yield UserDataItemView objects.
  table.registerCell(kContactCellIdentifier, [](const std::string& identifier) -> std::shared_ptr<ui::UITableViewCell> {
    return UserDataItemView::make(ui::UITableViewCellStyle::defaultStyle, identifier);
  });
}

std::shared_ptr<ui::UITableViewCell> contactCell(ui::UITableView& table, ui::IndexPath indexPath,
                                                 const std::vector<ContactRow>& rows,
                                                 const std::function<void(UserDataItemView&)>& style,
                                                 std::function<void(const VerifiedContactsViewModel::Input&)> send) {
  auto cell = std::dynamic_pointer_cast<UserDataItemView>(table.dequeueReusableCell(kContactCellIdentifier, indexPath));
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (!cell || row >= rows.size()) return std::make_shared<ui::UITableViewCell>();
  cell->accessibilityIdentifier = "UserDataItemView." + std::to_string(indexPath.row);
  cell->text = rows[row].text;
  cell->isDefault = rows[row].isDefault;
  style(*cell);
  cell->deleteTapped = [send](const std::string& text) { send(VerifiedContactsInput::Delete{text}); };
  // `send` is copied into the delete handler before it is moved here; swapping the two would leave
  // the delete handler with an empty function.
  cell->makeDefaultTapped = [send = std::move(send)](const std::string& text) {
    send(VerifiedContactsInput::MakeDefault{text});
  };
  cell->configure();
  return cell;
}

}  // namespace talvex::contact_steps
