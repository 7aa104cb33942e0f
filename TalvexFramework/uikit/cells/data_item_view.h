// DataItemView: one titled row of the data-review screens: an icon, a caption naming the item and
// the value read from the identity document, in a CustomTextField that is read-only or editable.
//
//   row->configure(DataItemType::birthDate, record.birthDate, false);
//
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_UIKIT_CELLS_DATA_ITEM_VIEW_H_
#define TALVEXFRAMEWORK_UIKIT_CELLS_DATA_ITEM_VIEW_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/uikit/cells/data_item_type.h"
#include "TalvexFramework/uikit/controls/text_field/custom_text_field.h"
#include "platform/ui/coder.h"
#include "platform/ui/view.h"

namespace talvex {

class DataItemView : public platform::ui::UIView {
 public:
  // init(frame:): loads the nib "DataItemView" into the row. init(coder:): a plain row (the
  // review screens' storyboards place rows this way).
  static std::shared_ptr<DataItemView> make(platform::ui::CGRect frame);
  static std::shared_ptr<DataItemView> make(const platform::ui::NSCoder& coder);
  explicit DataItemView(platform::ui::CGRect frame) : UIView(frame) {}  // use make()

  // The value field; made by the first configure() call, sized to the row at that moment.
  std::shared_ptr<CustomTextField> textField;

  // Styles the field in the theme colours, enables it when `isEditable` (return key: done) and,
  // with a type, shows its caption, its icon and `value` (none clears it) in the regular font at
  // 16, the second font for the document number. Without a type, caption, icon and value stay.
  void configure(std::optional<DataItemType> type, std::optional<std::string> value, bool isEditable);

 private:
  void setupView();
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_CELLS_DATA_ITEM_VIEW_H_
