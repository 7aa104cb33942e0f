// Stand-in for UIImageView: shows an image; a template image is drawn in the view's tint colour.
// Thread contract: main queue only.
#ifndef PLATFORM_UI_IMAGE_VIEW_H_
#define PLATFORM_UI_IMAGE_VIEW_H_

#include <optional>

#include "platform/ui/view.h"

namespace platform::ui {

class UIImageView : public UIView {
 public:
  using UIView::UIView;
  explicit UIImageView(UIImagePtr image) : image(std::move(image)) {}

  UIImagePtr image;
  // The colour the image is drawn in: the tint for template images, none for original ones.
  std::optional<UIColor> renderedTint() const;

  std::string describeDetails() const override;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_IMAGE_VIEW_H_
