// One row of the update hub: the item's icon and title in a framed box; a tap anywhere on the row
// calls onTapped.
//
//   auto cell = UpdateStepTableViewCell::make(UITableViewCellStyle::defaultStyle, "CustomCell");
//   cell->text = "Update Phone"; cell->imageName = "mobileIcon"; cell->onTapped = [] { ... };
//   cell->configure();
//
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_STEP_TABLE_VIEW_CELL_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_STEP_TABLE_VIEW_CELL_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/uikit/controls/custom_ui_view.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/table_view.h"

namespace talvex {

class UpdateStepTableViewCell : public platform::ui::UITableViewCell {
 public:
  // init(style:reuseIdentifier:): loads the nib "UpdateStepTableViewCell" into the content view and
  // configures the cell. init(coder:): only the start values.
  static std::shared_ptr<UpdateStepTableViewCell> make(platform::ui::UITableViewCellStyle style,
                                                       const std::string& reuseIdentifier);
  static std::shared_ptr<UpdateStepTableViewCell> make(const platform::ui::NSCoder& coder);
  UpdateStepTableViewCell(platform::ui::UITableViewCellStyle style, const std::string& reuseIdentifier)
      : UITableViewCell(style, reuseIdentifier) {}  // use make()

  // Outlets, connected by the nib.
  std::weak_ptr<platform::ui::UIImageView> itemImage;
  std::weak_ptr<platform::ui::UILabel> textLbl;
  std::weak_ptr<CustomUIView> backgroundContainerView;

  std::optional<bool> isDefault;
  std::function<void(const std::string&)> makeDefaultTapped;
  std::function<void()> onTapped;
  std::optional<std::string> text;
  std::optional<bool> isEnglish;
  // The row's image in the framework bundle; "idCardIcon" when unset.
  std::optional<std::string> imageName;

  // Applies the fields: the text in the regular font at 12 in the primary colour, the image as a
  // tinted template, a clear box with a faint primary border. The tap is connected once.
  void configure();
  // The row's tap: calls onTapped when set.
  void tapAction();

 private:
  void commonInit();
  std::shared_ptr<platform::ui::UITapGestureRecognizer> tapRecognizer_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_STEP_TABLE_VIEW_CELL_H_
