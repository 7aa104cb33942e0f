// The framework's layered artwork: three template images from the nib "CustomTalvexImage", the
// first drawn in the primary colour, the second in the secondary colour and the third in the
// primary colour at 30 % opacity. Screens place one behind their content.
//
// Both ways of building it load the nib with the view as owner and pin the nib's root view to
// the view's edges. A nib that does not connect the outlets stops the program.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_CUSTOM_TALVEX_IMAGE_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_CUSTOM_TALVEX_IMAGE_H_

#include <memory>

#include "platform/ui/coder.h"
#include "platform/ui/image_view.h"
#include "platform/ui/view.h"

namespace talvex {

class CustomTalvexImage : public platform::ui::UIView {
  struct Key {
    explicit Key() = default;
  };

 public:
  using UIImagePtr = platform::ui::UIImagePtr;

  static std::shared_ptr<CustomTalvexImage> make(const platform::ui::NSCoder& coder);
  static std::shared_ptr<CustomTalvexImage> make(platform::ui::CGRect frame = {});

  // Outlets the nib connects.
  std::shared_ptr<platform::ui::UIView> contentView;
  std::weak_ptr<platform::ui::UIImageView> firstImageView;
  std::weak_ptr<platform::ui::UIImageView> secondImageView;
  std::weak_ptr<platform::ui::UIImageView> thirdIamgeView;

  // The image of each layer. Setting one shows it as a template in the layer's colour (null
  // clears it), and does nothing when the layer's image view is missing; reading one of a
  // missing image view stops the program.
  UIImagePtr firstImage() const;
  void setFirstImage(UIImagePtr image);
  UIImagePtr secondImage() const;
  void setSecondImage(UIImagePtr image);
  UIImagePtr thirdImage() const;
  void setThirdImage(UIImagePtr image);

  CustomTalvexImage(Key, platform::ui::CGRect frame) : UIView(frame) {}

 private:
  void loadContent();
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_CUSTOM_TALVEX_IMAGE_H_
