/*
 * Checks a picker view over one object that is both its data source and its delegate. The picker
 * caches row counts until reloadAllComponents or reloadComponent is called, keeps the selected row
 * within the new rows, and asks the delegate for titles, preferring the attributed one.
 * TitlesSource serves one column from a titles vector that tests edit directly, and it counts
 * row-count requests and records delegate selections. pickerOver wires a single source into both
 * roles. Each test edits the source, reloads, then queries, so the order of those steps is what
 * every expectation measures.
 */
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/picker_view.h"
#include "platform/ui/view_description.h"
#include "uikit/uikit_test_support.h"

namespace platform::ui::testing {
namespace {

// One column of titles, as the screens build theirs; attributed titles only when `coloured`.
class TitlesSource : public UIPickerViewDataSource, public UIPickerViewDelegate {
 public:
  explicit TitlesSource(std::vector<std::string> titles) : titles(std::move(titles)) {}

  int numberOfComponents(UIPickerView&) override { return 1; }
  int numberOfRowsInComponent(UIPickerView&, int) override {
    // Counts every row-count request, so a test can tell a cached count from a fresh one.
    ++countRequests;
    return static_cast<int>(titles.size());
  }
  // at() throws for a row past the end instead of returning a title.
  std::optional<std::string> titleForRow(UIPickerView&, int row, int) override {
    return titles.at(static_cast<std::size_t>(row));
  }
  std::optional<NSAttributedString> attributedTitleForRow(UIPickerView&, int row, int) override {
    // With coloured false this returns nothing, so the picker falls back to the plain title
    // wrapped with no colour.
    if (!coloured) return std::nullopt;
    return NSAttributedString{titles.at(static_cast<std::size_t>(row)), UIColor::systemBlue(), std::nullopt};
  }
  // Records each (row, component) pair the picker reports. The second test uses this to show that
  // only pickRow reaches the delegate.
  void didSelectRow(UIPickerView&, int row, int component) override { selections.emplace_back(row, component); }

  std::vector<std::string> titles;
  bool coloured = false;
  int countRequests = 0;
  std::vector<std::pair<int, int>> selections;
};

class PickerViewTest : public UIKitTest {
 protected:
  // Only the picker is returned, so each test must keep its own shared_ptr to the source. Dropping
  // it, as the first test does, leaves the picker with nothing to show.
  std::shared_ptr<UIPickerView> pickerOver(const std::shared_ptr<TitlesSource>& source) {
    auto picker = std::make_shared<UIPickerView>();
    picker->dataSource = source;
    picker->delegate = source;
    return picker;
  }
};

TEST_F(PickerViewTest, CountsAreKeptUntilAReloadWhichKeepsTheSelectionWithinTheNewRows) {
  auto source = std::make_shared<TitlesSource>(std::vector<std::string>{"Egypt +20", "France +33", "Oman +968"});
  auto picker = pickerOver(source);
  EXPECT_EQ(picker->numberOfComponents(), 1);
  EXPECT_EQ(picker->numberOfRows(0), 3);
  // The source has one component, so component 1 reports zero rows.
  EXPECT_EQ(picker->numberOfRows(1), 0);
  EXPECT_EQ(picker->selectedRow(0), 0);  // the first row once there are rows
  // Three queries so far but one request: the count was cached on first use.
  EXPECT_EQ(source->countRequests, 1);

  // The model changes: the picker shows the old rows until it is reloaded.
  source->titles.pop_back();
  EXPECT_EQ(picker->numberOfRows(0), 3);
  picker->selectRow(2, 0, false);
  EXPECT_EQ(picker->selectedRow(0), 2);
  picker->reloadAllComponents();
  EXPECT_EQ(picker->numberOfRows(0), 2);
  // The selection was row 2, and only two rows remain, so it moves to row 1 (count 2 minus 1).
  EXPECT_EQ(picker->selectedRow(0), 1);  // the last row that is left

  source->titles.clear();
  picker->reloadComponent(0);
  // With no rows there is nothing to select, and -1 stands for no selection.
  EXPECT_EQ(picker->selectedRow(0), -1);
  EXPECT_FALSE(picker->titleOfRow(0, 0));
  source->titles = {"Why?"};
  picker->reloadComponent(0);
  EXPECT_EQ(picker->selectedRow(0), 0);
  // Component 3 does not exist, so it has no selection either.
  EXPECT_EQ(picker->selectedRow(3), -1);

  // Held weakly: without a data source there is nothing to show.
  source.reset();
  picker->reloadAllComponents();
  EXPECT_EQ(picker->numberOfComponents(), 0);
  EXPECT_EQ(picker->selectedRow(0), -1);
  EXPECT_FALSE(picker->pickRow(0, 0));
}

TEST_F(PickerViewTest, OnlyTheApplicantsPickTellsTheDelegateAndRowsOutsideTheListChangeNothing) {
  auto source = std::make_shared<TitlesSource>(std::vector<std::string>{"a", "b", "c"});
  auto picker = pickerOver(source);
  // An animated selection made in code still leaves the delegate uncalled.
  picker->selectRow(1, 0, true);
  EXPECT_EQ(picker->selectedRow(0), 1);
  EXPECT_TRUE(source->selections.empty());

  // Row 3 is past three rows, row -1 is before the first, and components 1 and -1 do not exist.
  // Each pair must leave row 1 selected and the delegate untold.
  for (auto [row, component] : std::vector<std::pair<int, int>>{{3, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
    picker->selectRow(row, component, false);
    EXPECT_FALSE(picker->pickRow(row, component)) << row << "," << component;
  }
  EXPECT_EQ(picker->selectedRow(0), 1);
  EXPECT_TRUE(source->selections.empty());

  // A row inside the list is selected, pickRow returns true, and the delegate hears exactly once.
  EXPECT_TRUE(picker->pickRow(2, 0));
  EXPECT_EQ(picker->selectedRow(0), 2);
  EXPECT_EQ(source->selections, (std::vector<std::pair<int, int>>{{2, 0}}));
}

TEST_F(PickerViewTest, TitlesPreferTheAttributedOneAndTheDescriptionShowsTheSelectedRow) {
  auto source = std::make_shared<TitlesSource>(std::vector<std::string>{"Egypt +20", "France +33"});
  auto picker = pickerOver(source);
  picker->accessibilityIdentifier = "countryPicker";
  EXPECT_EQ(describeView(*picker), "UIPickerView #countryPicker\n");  // not loaded yet

  EXPECT_EQ(picker->titleOfRow(1, 0), (NSAttributedString{"France +33", std::nullopt, std::nullopt}));
  source->coloured = true;
  EXPECT_EQ(picker->titleOfRow(1, 0), (NSAttributedString{"France +33", UIColor::systemBlue(), std::nullopt}));
  EXPECT_FALSE(picker->titleOfRow(2, 0));

  picker->pickRow(1, 0);
  // Once a row is picked, the description appends that row's title in quotes.
  EXPECT_EQ(describeView(*picker), "UIPickerView #countryPicker \"France +33\"\n");

  picker->delegate.reset();  // no delegate, no titles
  EXPECT_FALSE(picker->titleOfRow(0, 0));
  // The row stays selected, but with no title the quotes are empty.
  EXPECT_EQ(describeView(*picker), "UIPickerView #countryPicker \"\"\n");
}

}  // namespace
}  // namespace platform::ui::testing
