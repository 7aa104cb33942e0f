// A screen header for nibs: the nib "CustomHeader" of the framework bundle, whose background
// image is shown in the primary colour.
//
// Built from a nib (make(coder)) it loads its own nib with itself as owner and adds the nib's root
// view; built in code (make(frame)) it stays a plain empty view. A nib that does not connect the
// outlets stops the program.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_CUSTOM_HEADER_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_CUSTOM_HEADER_H_

#include <memory>

#include "platform/ui/coder.h"
#include "platform/ui/image_view.h"
#include "platform/ui/view.h"

namespace talvex {

class CustomHeader : public platform::ui::UIView {
  struct Key {
    explicit Key() = default;
  };

 public:
  static std::shared_ptr<CustomHeader> make(const platform::ui::NSCoder& coder);
  static std::shared_ptr<CustomHeader> make(platform::ui::CGRect frame = {});

  // Outlets the nib connects.
  std::weak_ptr<platform::ui::UIView> contentView;
  std::weak_ptr<platform::ui::UIImageView> backgroundImageView;

  CustomHeader(Key, platform::ui::CGRect frame) : UIView(frame) {}
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_CUSTOM_HEADER_H_
