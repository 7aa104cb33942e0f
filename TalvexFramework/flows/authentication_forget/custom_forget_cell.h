// One card of the forget flow's steps list: the kind's icon, title and description. Built in
// code only; the list names each card "CustomForgetCell.<row>".
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_CUSTOM_FORGET_CELL_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_CUSTOM_FORGET_CELL_H_

#include <memory>
#include <optional>

#include "TalvexFramework/core/config/talvex_forget_types.h"
#include "platform/ui/collection_view.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"

namespace talvex {

class CustomForgetCell final : public platform::ui::UICollectionViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "CustomForgetCell";
  static std::shared_ptr<CustomForgetCell> make();
  CustomForgetCell();  // use make()

  const std::shared_ptr<platform::ui::UIImageView> iconImageView = std::make_shared<platform::ui::UIImageView>();
  const std::shared_ptr<platform::ui::UILabel> titleLabel = std::make_shared<platform::ui::UILabel>();
  const std::shared_ptr<platform::ui::UILabel> descriptionLabel = std::make_shared<platform::ui::UILabel>();

  // Shows the card of `kind`; none empties it.
  void configure(std::optional<TalvexForgetTypes> kind);

 private:
  void setup();
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_CUSTOM_FORGET_CELL_H_
