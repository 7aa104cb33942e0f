// UserDataItemView: one cell of the phone-number and e-mail lists: the item's icon and text, a mark
// on the default item, and on the others a make-default button and a delete control.
//
// The owning list registers it under "CustomCell", and for each dequeued cell sets `text`, the
// icon's image, `isDefault`, `isEnglish`, `itemType` and the two closures, then calls configure().
// A reused cell keeps what its previous item left in the fields its owner does not set.
//
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_UIKIT_CELLS_USER_DATA_ITEM_VIEW_H_
#define TALVEXFRAMEWORK_UIKIT_CELLS_USER_DATA_ITEM_VIEW_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/uikit/controls/custom_button.h"
#include "TalvexFramework/uikit/controls/custom_ui_view.h"
#include "platform/ui/coder.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/table_view.h"

namespace talvex {

enum class UserDataItemType { email, phone };

class UserDataItemView : public platform::ui::UITableViewCell {
 public:
  using ItemAction = std::function<void(const std::string& text)>;

  // init(style:reuseIdentifier:): loads the nib "UserDataItemView" into the content view and
  // configures the cell. init(coder:): only the initial field values.
  static std::shared_ptr<UserDataItemView> make(platform::ui::UITableViewCellStyle style,
                                                const std::string& reuseIdentifier);
  static std::shared_ptr<UserDataItemView> make(const platform::ui::NSCoder& coder);
  UserDataItemView(platform::ui::UITableViewCellStyle style, const std::string& reuseIdentifier)
      : UITableViewCell(style, reuseIdentifier) {}  // use make()

  // Outlets, connected by the nib; configure() stops the program when one is missing.
  std::weak_ptr<platform::ui::UIImageView> itemImage;
  std::weak_ptr<platform::ui::UIImageView> deleteButton;
  std::weak_ptr<platform::ui::UIImageView> defaultImage;
  std::weak_ptr<CustomButton> makeDefaultButton;
  std::weak_ptr<platform::ui::UILabel> textLbl;
  std::weak_ptr<CustomUIView> backgroundContainerView;

  std::optional<bool> isDefault;
  // Called with `text` ("" when unset) by the make-default button.
  ItemAction makeDefaultTapped;
  // Called with `text` ("" when unset) once the deletion is confirmed.
  ItemAction deleteTapped;
  std::optional<std::string> text;
  // Selects the second font for the text (e-mail lists) in place of the regular one.
  std::optional<bool> isEnglish;
  // Selects the wording of the delete confirmation.
  UserDataItemType itemType = UserDataItemType::email;

  // Applies the fields to the outlets: the default item shows its mark in a tinted box with a
  // primary border; the others show both actions in a clear box with a gray border. The actions
  // are connected once, however often the cell is configured.
  void configure();

  // Touch-up-inside of the make-default button, and the tap on the delete control.
  void makeDefaultAction();
  void deleteAction();
  // Asks for confirmation in a warning popup presented by the screen the cell is in.
  void showDeleteConfirmation();

 private:
  void setupView();
  std::shared_ptr<platform::ui::UITapGestureRecognizer> deleteRecognizer_;
  bool makeDefaultConnected_ = false;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_CELLS_USER_DATA_ITEM_VIEW_H_
