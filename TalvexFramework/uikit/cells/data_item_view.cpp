/*
 * Builds a review row: make() loads an empty nib container, and the first configure() adds a
 * CustomTextField; every configure() after that restyles the same field and sets its caption, icon
 * and value.
 */
#include "TalvexFramework/uikit/cells/data_item_view.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/uikit/controls/internal/style.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

constexpr const char* kNibName = "DataItemView";

// The nib holds one empty container; the row's field is made by configure().
std::vector<std::shared_ptr<ui::UIView>> containerNib(ui::UIResponder*) { return {std::make_shared<ui::UIView>()}; }

}  // namespace

std::shared_ptr<DataItemView> DataItemView::make(ui::CGRect frame) {
  auto row = std::make_shared<DataItemView>(frame);
  row->setupView();
  return row;
}

// Skips setupView(), so no nib content is added and the background colours stay as they are.
std::shared_ptr<DataItemView> DataItemView::make(const ui::NSCoder&) {
  return std::make_shared<DataItemView>(ui::CGRect{});
}

void DataItemView::setupView() {
  // Registers the container nib for the framework bundle only on its first use; every later row
  // loads the registered one.
  registerNibOnce(kNibName, frameworkBundle().get(), containerNib);
  auto content = addNibContent(*this, kNibName);
  // If the nib content could not be added, the row and the content keep their default backgrounds.
  if (!content) return;
  content->backgroundColor = ui::UIColor::clear();
  backgroundColor = ui::UIColor::clear();
}

void DataItemView::configure(std::optional<DataItemType> type, std::optional<std::string> value, bool isEditable) {
  platform::dispatch::assertOnMainQueue();
  // The field is made only once, sized to the row's bounds at the time of the first call; a later
  // change of the row's size does not resize it.
  if (!textField) {
    textField = CustomTextField::make(bounds());
    textField->accessibilityIdentifier = "textField";
    auto container = std::make_shared<ui::UIView>(bounds());
    container->addSubview(textField);
    addSubview(container);
  }
  const auto primary = primaryColor();
  // The separator and the value text both use the primary colour at alpha 0.6, and the small
  // caption uses the text colour.
  textField->setSeparatorLineViewColor(primary.withAlphaComponent(0.6));
  textField->setSmallPlaceholderColor(textColor());
  textField->backgroundColor = ui::UIColor::clear();
  textField->textColor = primary.withAlphaComponent(0.6);
  textField->smallPlaceholderFont = internal::regularFontOfSize(10);
  textField->smallPlaceholderLabel->font = textField->smallPlaceholderFont;
  textField->adjustsFontSizeToFitWidth = true;
  textField->minimumFontSize = 10;
  // Editability is set on every call, even without a type, so one row can switch between read-only
  // and editable.
  textField->setEnabled(isEditable);
  textField->returnKeyType = ui::UIReturnKeyType::done;
  if (type) {
    textField->setSmallPlaceholderText(caption(*type));
    const auto bundle = frameworkBundle();
    textField->setImage(ui::UIImage::named(iconName(*type), bundle.get()));
    // A missing value clears the text, so a reused row does not keep the previous value.
    textField->text = value.value_or("");
    textField->font =
        *type == DataItemType::documentNumber ? internal::secondFontOfSize(16) : internal::regularFontOfSize(16);
  }
  textField->draw(textField->frame());
}

}  // namespace talvex
