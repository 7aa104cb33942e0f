/*
 * Loads the nib "CustomTalvexImage" into the view on both build paths and exposes its three image
 * layers, each drawn as a template in its own theme colour. The anonymous helpers hold the shared
 * rules: a setter skips a missing image view without complaint, while a getter stops the program.
 */
#include "TalvexFramework/uikit/controls/custom_talvex_image.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/uikit/controls/internal/decorative_nibs.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"

namespace talvex {

using namespace platform::ui;

namespace {

void setLayer(const std::weak_ptr<UIImageView>& layer, const UIImagePtr& image, const UIColor& tint) {
  auto imageView = layer.lock();
  if (!imageView) return;
  // Template rendering makes the image draw in the tint colour set on the next line; a null image
  // clears the layer.
  imageView->image = image ? image->withRenderingMode(UIImageRenderingMode::alwaysTemplate) : nullptr;
  imageView->setTintColor(tint);
}

UIImagePtr layerImage(const std::weak_ptr<UIImageView>& layer, const char* name) {
  auto imageView = layer.lock();
  // Reading fails hard here, unlike setLayer, so a nib without the outlet is caught when an image
  // is first read.
  if (!imageView) fatalError(std::string("CustomTalvexImage: ") + name + " is not connected");
  return imageView->image;
}

}  // namespace

std::shared_ptr<CustomTalvexImage> CustomTalvexImage::make(const NSCoder&) {
  auto view = std::make_shared<CustomTalvexImage>(Key{}, CGRect{});
  view->loadContent();
  return view;
}

std::shared_ptr<CustomTalvexImage> CustomTalvexImage::make(CGRect frame) {
  auto view = std::make_shared<CustomTalvexImage>(Key{}, frame);
  view->loadContent();
  return view;
}

void CustomTalvexImage::loadContent() {
  const auto topLevel = internal::loadDecorativeNib("CustomTalvexImage", this);
  // contentView is a strong pointer, unlike the layer outlets, so the root view stays alive after
  // topLevel goes out of scope.
  if (!contentView) fatalError("CustomTalvexImage: the nib \"CustomTalvexImage\" did not connect contentView");
  contentView->autoresizingMask = flexibleWidth | flexibleHeight;
  addSubview(contentView);
  backgroundColor = UIColor::clear();
  pinToSuperviewEdges(*contentView);
}

UIImagePtr CustomTalvexImage::firstImage() const { return layerImage(firstImageView, "firstImageView"); }
UIImagePtr CustomTalvexImage::secondImage() const { return layerImage(secondImageView, "secondImageView"); }
UIImagePtr CustomTalvexImage::thirdImage() const { return layerImage(thirdIamgeView, "thirdIamgeView"); }

void CustomTalvexImage::setFirstImage(UIImagePtr image) { setLayer(firstImageView, image, primaryColor()); }

void CustomTalvexImage::setSecondImage(UIImagePtr image) { setLayer(secondImageView, image, secondaryColor()); }

void CustomTalvexImage::setThirdImage(UIImagePtr image) {
  // The third layer uses the primary colour at alpha 0.3, so it shows as a faint copy behind the
  // first.
  setLayer(thirdIamgeView, image, primaryColor().withAlphaComponent(0.3));
}

}  // namespace talvex
