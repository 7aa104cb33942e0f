/*
 * Builds the phone and e-mail list cell: setupView() registers and loads a nib whose outlets
 * connect to the cell, and configure() turns the owner's field values into the visible state. The
 * make-default button and the delete tap are wired once, and deletion passes through a warning
 * popup that the nearest BaseViewController presents before deleteTapped runs.
 */
#include "TalvexFramework/uikit/cells/user_data_item_view.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "TalvexFramework/uikit/controls/internal/style.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/nib.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

constexpr const char* kNibName = "UserDataItemView";
// The gray border of non-default items, given as RGB components divided by 255.
constexpr ui::UIColor kSystemGray{142.0 / 255, 142.0 / 255, 147.0 / 255, 1};

// Turns a weak outlet into a strong pointer and stops the program with the outlet's name when the
// view is gone or was never connected.
template <class T>
std::shared_ptr<T> outlet(const std::weak_ptr<T>& weak, const char* name) {
  auto view = weak.lock();
  if (!view) fatalError(std::string("UserDataItemView: the outlet ") + name + " is not connected");
  return view;
}

// The nib: a bordered box holding the icon, the text, the default mark, the make-default button
// and the delete control.
std::vector<std::shared_ptr<ui::UIView>> itemNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  using Cell = UserDataItemView;
  // Each connect() stores the view in the owner's outlet field and returns it for layout here.
  const NibOutlets<Cell> outlets(owner);
  // The root is 343 by 56 points; the box sits 4 points down and is 48 high, so it leaves a
  // 4-point gap above and below.
  auto root = std::make_shared<ui::UIView>(ui::CGRect{0, 0, 343, 56});
  auto box = outlets.connect(&Cell::backgroundContainerView,
                             named(std::make_shared<CustomUIView>(coder), "backgroundContainerView", {0, 4, 343, 48}));
  box->setBorderWidth(1);
  box->setCornerRadius(8);
  auto icon = outlets.connect(&Cell::itemImage, named<ui::UIImageView>("itemImage", ui::CGRect{12, 12, 24, 24}));
  auto label = outlets.connect(&Cell::textLbl, named<ui::UILabel>("textLbl", ui::CGRect{44, 12, 160, 24}));
  // The default mark and the delete control share the frame at x 307; configure() shows only one
  // of them at a time.
  auto mark = outlets.connect(&Cell::defaultImage, named<ui::UIImageView>("defaultImage", ui::CGRect{307, 12, 24, 24}));
  auto makeDefault = outlets.connect(
      &Cell::makeDefaultButton, named(std::make_shared<CustomButton>(coder), "makeDefaultButton", {215, 12, 80, 24}));
  auto remove =
      outlets.connect(&Cell::deleteButton, named<ui::UIImageView>("deleteButton", ui::CGRect{307, 12, 24, 24}));
  addSubviews(*box, {icon, label, mark, makeDefault, remove});
  root->addSubview(box);
  return {root};
}

}  // namespace

std::shared_ptr<UserDataItemView> UserDataItemView::make(ui::UITableViewCellStyle style,
                                                         const std::string& reuseIdentifier) {
  auto cell = std::make_shared<UserDataItemView>(style, reuseIdentifier);
  cell->setupView();
  return cell;
}

// No nib is loaded here, so every outlet stays empty and a configure() on such a cell stops the
// program.
std::shared_ptr<UserDataItemView> UserDataItemView::make(const ui::NSCoder&) {
  return std::make_shared<UserDataItemView>(ui::UITableViewCellStyle::defaultStyle, std::string());
}

void UserDataItemView::setupView() {
  const auto bundle = frameworkBundle();
  if (!bundle) fatalError("UserDataItemView: the framework bundle was not found");
  registerNibOnce(kNibName, bundle.get(), itemNib);
  // Loading with this cell as owner connects the outlets before configure() runs.
  const auto views = ui::loadNibNamed(kNibName, bundle.get(), this);
  if (views.empty() || !views.front()) fatalError("UserDataItemView: the nib has no view");
  const auto& view = views.front();
  view->setFrame(contentView()->frame());
  contentView()->addSubview(view);
  // The view follows the content view's width, so the fixed 343-point nib layout stretches to the
  // cell.
  view->autoresizingMask = ui::flexibleWidth;
  view->setFrame(contentView()->frame());
  // Runs with all fields unset, so a fresh cell shows the non-default look with no text until its
  // owner configures it again.
  configure();
  view->backgroundColor = ui::UIColor::clear();
  backgroundColor = ui::UIColor::clear();
}

void UserDataItemView::configure() {
  platform::dispatch::assertOnMainQueue();
  auto button = outlet(makeDefaultButton, "makeDefaultButton");
  auto remove = outlet(deleteButton, "deleteButton");
  auto label = outlet(textLbl, "textLbl");
  auto icon = outlet(itemImage, "itemImage");
  auto mark = outlet(defaultImage, "defaultImage");
  auto box = outlet(backgroundContainerView, "backgroundContainerView");
  // shared_from_this needs the cell to be held by a shared_ptr, which make() provides.
  auto self = std::static_pointer_cast<UserDataItemView>(shared_from_this());
  const auto primary = primaryColor();

  button->setTitle(localized("makeDefault"), ui::UIControlState::normal);
  button->customFont = internal::regularFontOfSize(8);
  // The flag keeps repeated configure() calls, as on every reuse, from adding a second target that
  // would call makeDefaultTapped twice per tap.
  if (!makeDefaultConnected_) {
    button->addTarget(self, &UserDataItemView::makeDefaultAction, ui::touchUpInside);
    makeDefaultConnected_ = true;
  }
  button->backgroundColor = primary;

  remove->isUserInteractionEnabled = true;
  // The same rule for the delete tap: the recognizer is made and attached only once.
  if (!deleteRecognizer_) {
    deleteRecognizer_ = std::make_shared<ui::UITapGestureRecognizer>();
    deleteRecognizer_->addTarget(self, &UserDataItemView::deleteAction);
    remove->addGestureRecognizer(deleteRecognizer_);
  }

  label->font = isEnglish.value_or(false) ? internal::secondFontOfSize(12) : internal::regularFontOfSize(12);
  label->text = text;

  // Template rendering lets the primary tint recolour whatever image the owner put in, which must
  // be set before configure() for this to apply.
  if (icon->image) icon->image = icon->image->withRenderingMode(ui::UIImageRenderingMode::alwaysTemplate);
  icon->setTintColor(primary);

  // An unset isDefault counts as false, so the cell shows both actions.
  if (isDefault.value_or(false)) {
    box->backgroundColor = secondaryColor().withAlphaComponent(0.1);
    button->setHidden(true);
    remove->setHidden(true);
    mark->setHidden(false);
    box->setBorderColor(primary);
  } else {
    button->setHidden(false);
    remove->setHidden(false);
    mark->setHidden(true);
    box->backgroundColor = ui::UIColor::clear();
    box->setBorderColor(kSystemGray.withAlphaComponent(0.4));
  }
}

void UserDataItemView::makeDefaultAction() {
  // The text is read at tap time, and nothing happens when no closure is set.
  if (makeDefaultTapped) makeDefaultTapped(text.value_or(""));
}

void UserDataItemView::deleteAction() { showDeleteConfirmation(); }

void UserDataItemView::showDeleteConfirmation() {
  // Walks up the responder chain to the first view controller; if that controller is not a
  // BaseViewController, no popup appears and nothing is deleted.
  std::shared_ptr<ui::UIResponder> responder = next();
  while (responder && !std::dynamic_pointer_cast<ui::UIViewController>(responder)) responder = responder->next();
  auto screen = std::dynamic_pointer_cast<BaseViewController>(responder);
  if (!screen) return;
  // The popup holds the cell weakly; if the cell is gone when the user confirms, deleteTapped is
  // not called.
  std::weak_ptr<UserDataItemView> weak = std::static_pointer_cast<UserDataItemView>(shared_from_this());
  auto popup = CustomPopupVC::make({
      .firstButtonAction =
          [weak](ui::UIViewController&) {
            auto cell = weak.lock();
            // The text is read when the deletion is confirmed, so a cell reused for another item
            // while the popup was open passes that item's text.
            if (cell && cell->deleteTapped) cell->deleteTapped(cell->text.value_or(""));
          },
      .secondButtonAction = [](ui::UIViewController&) {},
      .firstButtonTitle = texts::deleteText(),
      .secondButtonTitle = texts::cancel(),
      .bodyText =
          itemType == UserDataItemType::phone ? texts::deletePhoneWarningMessage() : texts::deleteEmailWarningMessage(),
      .popupType = PopupType::warning,
      .hasCloseButton = true,
  });
  // The cancel button's action does nothing; only the first button deletes.
  CustomPopupVC::presentOver(*screen, popup);
}

}  // namespace talvex
