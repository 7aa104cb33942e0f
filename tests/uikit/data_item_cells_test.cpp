// Data rows per type, the contact cells' looks and actions, and the table view's cell reuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "TalvexFramework/uikit/cells/data_item_view.h"
#include "TalvexFramework/uikit/cells/user_data_item_view.h"
#include "TalvexFramework/uikit/controls/internal/style.h"
#include "platform/ui/table_view.h"
#include "tests/uikit/controls_test_support.h"

namespace talvex {
namespace {

namespace ui = platform::ui;

// Adds nothing to the shared controls fixture; the name groups the row tests.
class DataItemCellsTest : public testing::FrameworkControlsTest {};

// For each type, checks the caption key and its English text, the icon name, and how a configured
// row styles its field.
TEST_F(DataItemCellsTest, RowsShowTheCaptionAndValueOfTheirType) {
  struct Case {
    DataItemType type;
    const char* key;
    const char* icon;
  };
  const std::vector<Case> cases = {
      {DataItemType::name, "name", "userIcon"},
      {DataItemType::state, "state", "addressIcon"},
      {DataItemType::birthDate, "birthDate", "calendarIcon"},
      {DataItemType::documentNumber, "documentNumber", "numIcon"},
      {DataItemType::issuingAuthority, "issuingAuthority", "issuingAuthurityIcon"},
      {DataItemType::visualZone, "visualZone", "numIcon"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(captionKey(c.type), c.key);
    EXPECT_EQ(caption(c.type), localized(c.key));
    EXPECT_NE(caption(c.type), c.key);  // every caption has a text in the table
    EXPECT_EQ(iconName(c.type), c.icon);
    auto row = DataItemView::make({0, 0, 300, 40});
    // The third argument is the editable flag. These rows are read-only.
    row->configure(c.type, "value", false);
    ASSERT_NE(row->textField, nullptr);
    EXPECT_EQ(row->textField->smallPlaceholderText(), caption(c.type));
    EXPECT_EQ(row->textField->text, "value");
    // Only documentNumber uses the second font; every other type uses the regular font, both at 16
    // points.
    const auto font =
        c.type == DataItemType::documentNumber ? internal::secondFontOfSize(16) : internal::regularFontOfSize(16);
    EXPECT_EQ(row->textField->font, font);
    // The value and separator use the primary colour at 60% alpha, while the caption uses the
    // plain text colour.
    EXPECT_EQ(row->textField->textColor, primaryColor().withAlphaComponent(0.6));
    EXPECT_EQ(row->textField->separatorLineViewColor(), primaryColor().withAlphaComponent(0.6));
    EXPECT_EQ(row->textField->smallPlaceholderColor(), textColor());
    EXPECT_EQ(row->textField->smallPlaceholderLabel->font, internal::regularFontOfSize(10));
    EXPECT_EQ(row->textField->minimumFontSize, 10);
  }
}

// A row with no type gets an empty field without an icon. Only the first configure builds the
// field; later calls reuse it.
TEST_F(DataItemCellsTest, ARowWithoutTypeIsEmptyAndOnlyTheFirstConfigureBuildsTheField) {
  auto row = DataItemView::make({0, 0, 300, 40});
  row->configure(std::nullopt, "ignored", false);
  ASSERT_NE(row->textField, nullptr);
  EXPECT_EQ(row->textField->text, "");
  EXPECT_EQ(row->textField->smallPlaceholderText(), "");
  EXPECT_EQ(row->textField->imageView, nullptr);
  const auto field = row->textField;
  row->configure(DataItemType::name, "Ali", true);
  // With no type the value is left alone, so "Ali" survives even though the value is also nullopt.
  row->configure(std::nullopt, std::nullopt, true);
  EXPECT_EQ(row->textField, field);
  EXPECT_EQ(row->textField->text, "Ali");  // no type: the value stays
  // With a type, a nullopt value clears the text to "".
  row->configure(DataItemType::name, std::nullopt, true);
  EXPECT_EQ(row->textField->text, "");  // none clears it
  // The field's error label was constrained once, however often the row was drawn.
  EXPECT_EQ(row->textField->errorLabel->constraints().size(), 4u);
}

// The editable flag alone decides whether the field can become first responder; a read-only row
// refuses both focus and taps.
TEST_F(DataItemCellsTest, OnlyEditableRowsTakeFocusAndInput) {
  auto row = DataItemView::make({0, 0, 300, 40});
  window_->addSubview(row);
  window_->makeKeyAndVisible();
  row->configure(DataItemType::nameEn, "Ali", false);
  EXPECT_FALSE(row->textField->becomeFirstResponder());
  EXPECT_FALSE(row->textField->tap()) << "a tap gives a read-only row no focus, so no key reaches it";
  row->configure(DataItemType::nameEn, "Ali", true);
  // Editable rows get a Done return key, and pressing return resigns the field.
  EXPECT_EQ(row->textField->returnKeyType, ui::UIReturnKeyType::done);
  ASSERT_TRUE(row->textField->becomeFirstResponder());
  EXPECT_TRUE(row->textField->insertText(" Hassan"));
  EXPECT_EQ(row->textField->text, "Ali Hassan");
  row->textField->pressReturn();
  EXPECT_FALSE(row->textField->isFirstResponder());
}

// A phone list as the contact screens build it.
struct PhoneList : ui::UITableViewDataSource {
  struct Item {
    std::string text;
    bool isDefault;
  };
  // A single section whose row count is the number of items.
  int numberOfRowsInSection(ui::UITableView&, int) override { return static_cast<int>(items.size()); }
  // The cast assumes the "CustomCell" factory makes UserDataItemView cells. Every field is set and
  // configure called on each dequeue, so a reused cell shows the current item. items.at throws for
  // a row past the list.
  std::shared_ptr<ui::UITableViewCell> cellForRowAt(ui::UITableView& table, ui::IndexPath path) override {
    auto cell = std::dynamic_pointer_cast<UserDataItemView>(table.dequeueReusableCell("CustomCell", path));
    const auto& item = items.at(static_cast<std::size_t>(path.row));
    cell->text = item.text;
    cell->isDefault = item.isDefault;
    cell->itemType = UserDataItemType::phone;
    // The callback captures this, so the list must outlive its cells; the fixture's shared pointer
    // keeps it alive.
    cell->makeDefaultTapped = [this](const std::string& t) { madeDefault.push_back(t); };
    cell->configure();
    return cell;
  }
  std::vector<Item> items = {{"0100", true}, {"0111", false}};
  std::vector<std::string> madeDefault;
  // The number of cells the registered factory has created.
  int made = 0;
};

class UserDataCellTest : public testing::FrameworkControlsTest {
 protected:
  // Each call makes a new table. The factory captures the shared pointer by copy, so the list
  // outlives the table, and each creation increments made.
  std::shared_ptr<ui::UITableView> table() {
    auto view = std::make_shared<ui::UITableView>(ui::CGRect{0, 0, 375, 600});
    view->registerCell("CustomCell", [phones = phones](const std::string& id) {
      ++phones->made;
      return UserDataItemView::make(ui::UITableViewCellStyle::defaultStyle, id);
    });
    view->dataSource = phones;
    return view;
  }
  // Returns null when the table has no cell of the right type at that row.
  static std::shared_ptr<UserDataItemView> cell(ui::UITableView& table, int row) {
    return std::dynamic_pointer_cast<UserDataItemView>(table.cellForRow({0, row}));
  }

  std::shared_ptr<PhoneList> phones = std::make_shared<PhoneList>();
};

// The default row hides its make-default and delete buttons, shows the default mark, and is tinted
// with a primary border. The other row is clear with a grey border.
TEST_F(UserDataCellTest, DefaultAndOtherCellsLookDifferent) {
  auto list = table();
  list->reloadData();
  ASSERT_EQ(list->numberOfRows(0), 2);
  const auto primary = primaryColor();
  auto first = cell(*list, 0);
  EXPECT_TRUE(first->makeDefaultButton.lock()->isHidden());
  EXPECT_TRUE(first->deleteButton.lock()->isHidden());
  EXPECT_FALSE(first->defaultImage.lock()->isHidden());
  EXPECT_EQ(first->backgroundContainerView.lock()->backgroundColor, secondaryColor().withAlphaComponent(0.1));
  EXPECT_EQ(first->backgroundContainerView.lock()->layer().borderColor, primary);
  EXPECT_EQ(first->textLbl.lock()->text, "0100");
  EXPECT_EQ(first->textLbl.lock()->font, internal::regularFontOfSize(12));

  auto second = cell(*list, 1);
  EXPECT_FALSE(second->makeDefaultButton.lock()->isHidden());
  EXPECT_FALSE(second->deleteButton.lock()->isHidden());
  EXPECT_TRUE(second->defaultImage.lock()->isHidden());
  EXPECT_EQ(second->backgroundContainerView.lock()->backgroundColor, ui::UIColor::clear());
  const auto gray = second->backgroundContainerView.lock()->layer().borderColor;
  ASSERT_TRUE(gray.has_value());
  // Only the alpha of the grey border, 0.4, is pinned.
  EXPECT_EQ(gray->alpha, 0.4);
  EXPECT_EQ(second->makeDefaultButton.lock()->title(ui::UIControlState::normal), "Make default");
  EXPECT_EQ(second->makeDefaultButton.lock()->backgroundColor, primary);
}

TEST_F(UserDataCellTest, ReusedCellsAreConfiguredAgainAndActOnce) {
  auto list = table();
  list->reloadData();
  list->reloadData();
  list->reloadData();
  // Three loads of two rows create just two cells; the factory runs only during the first load.
  EXPECT_EQ(phones->made, 2);  // the second and third loads reuse the cells
  // The former default cell is reused for a non-default item and looks like one.
  phones->items = {{"0111", false}, {"0100", true}};
  list->reloadData();
  auto other = cell(*list, 0);
  EXPECT_FALSE(other->makeDefaultButton.lock()->isHidden());
  EXPECT_TRUE(other->defaultImage.lock()->isHidden());
  window_->addSubview(list);
  window_->makeKeyAndVisible();
  // The tap reaches the button only once the table is on screen in the key window.
  ASSERT_TRUE(other->makeDefaultButton.lock()->tap());
  EXPECT_EQ(phones->madeDefault, std::vector<std::string>{"0111"});
  // After four configures the delete button still has one recognizer, so configure does not stack
  // handlers.
  EXPECT_EQ(other->deleteButton.lock()->gestureRecognizers().size(), 1u);

  // With no text, the make-default callback receives "".
  other->text.reset();
  other->makeDefaultAction();
  EXPECT_EQ(phones->madeDefault.back(), "");
}

TEST_F(UserDataCellTest, EnglishCellsUseTheSecondFontAndIconsTakeThePrimaryTint) {
  // A lone cell outside any table, configured directly.
  auto single = UserDataItemView::make(ui::UITableViewCellStyle::defaultStyle, "CustomCell");
  single->isEnglish = true;
  single->itemImage.lock()->image = ui::UIImage::make(1, 1, std::vector<std::uint8_t>(4, 255));
  single->configure();
  EXPECT_EQ(single->textLbl.lock()->font, internal::secondFontOfSize(12));
  EXPECT_EQ(single->itemImage.lock()->image->renderingMode(), ui::UIImageRenderingMode::alwaysTemplate);
  EXPECT_EQ(single->itemImage.lock()->tintColor(), primaryColor());
}

// A contact list screen: the cell sits in a table inside a base screen's view.
TEST_F(UserDataCellTest, DeleteAsksOnceInAPopupAndPassesTheTextOnlyWhenConfirmed) {
  // Each case picks the item type, which decides the warning text, and the popup button to press.
  // It also sets the cell's text, where nullopt reaches the delete callback as "", and the
  // deletions expected.
  struct Case {
    UserDataItemType type;
    std::string button;  // "delete", "cancel" or "close"
    std::optional<std::string> text;
    std::vector<std::string> deleted;
  };
  const std::vector<Case> cases = {
      {UserDataItemType::phone, "delete", "0111", {"0111"}},
      {UserDataItemType::email, "delete", std::nullopt, {""}},
      {UserDataItemType::phone, "cancel", "0111", {}},
      {UserDataItemType::email, "close", "a@b.c", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // Each case uses a fresh base screen, because the delete popup is presented from a
    // BaseViewController; the last test shows a plain one gets none.
    auto screen = std::make_shared<BaseViewController>();
    show(screen);
    auto list = table();
    screen->view()->addSubview(list);
    list->reloadData();
    auto item = cell(*list, 1);
    std::vector<std::string> deleted;
    item->itemType = c.type;
    item->text = c.text;
    item->deleteTapped = [&deleted](const std::string& t) { deleted.push_back(t); };
    // Configured twice, so a handler added per configure would show up as a second popup stacked
    // on the first.
    item->configure();
    item->configure();
    ASSERT_TRUE(item->deleteButton.lock()->gestureRecognizers().at(0)->isEnabled);
    // The cast assumes the delete button's first recognizer is a tap recognizer.
    ASSERT_TRUE(std::static_pointer_cast<ui::UITapGestureRecognizer>(item->deleteButton.lock()->gestureRecognizers()[0])
                    ->simulateTap());
    pump();
    auto popup = std::dynamic_pointer_cast<CustomPopupVC>(screen->presentedViewController());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->presentedViewController(), nullptr);  // one confirmation, not one per configure
    EXPECT_EQ(popup->popupType, PopupType::warning);
    EXPECT_EQ(popup->bodyText, c.type == UserDataItemType::phone ? texts::deletePhoneWarningMessage()
                                                                 : texts::deleteEmailWarningMessage());
    EXPECT_EQ(popup->modalPresentationStyle, ui::UIModalPresentationStyle::overCurrentContext);
    // The first button confirms the deletion, the second cancels, and the close button dismisses.
    const auto button = c.button == "delete"   ? popup->firstButton.lock()
                        : c.button == "cancel" ? popup->secondButton.lock()
                                               : popup->closeButton.lock();
    advance(1);  // the popup has come in
    ASSERT_TRUE(button->tap());
    advance(1);
    // Every button dismisses the popup after one more step.
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    // Only confirming calls deleteTapped, once, with the text or "" when the text is nullopt.
    EXPECT_EQ(deleted, c.deleted);
  }
}

// Inside a plain UIViewController, deleteAction presents nothing.
TEST_F(UserDataCellTest, DeleteOutsideABaseScreenDoesNothing) {
  auto list = table();
  auto plain = std::make_shared<ui::UIViewController>();
  show(plain);
  plain->view()->addSubview(list);
  list->reloadData();
  cell(*list, 1)->deleteAction();
  pump();
  EXPECT_EQ(plain->presentedViewController(), nullptr);
}

using TableViewDeathTest = UserDataCellTest;

TEST_F(TableViewDeathTest, DequeueOfAnUnregisteredIdentifierStops) {
  ui::UITableView list;
  // Dequeuing an identifier never registered ends the process with this message.
  EXPECT_DEATH(list.dequeueReusableCell("Nope", {0, 0}), "unable to dequeue a cell with identifier Nope");
}

}  // namespace
}  // namespace talvex
