/*
 * Registers the decorative nibs in code. Each builder makes a root view, connects it and its image
 * views to the owner's outlets, and returns the root as the only top-level view. loadDecorativeNib
 * registers all three the first time one is needed, then loads the requested nib.
 */
#include "TalvexFramework/uikit/controls/internal/decorative_nibs.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/uikit/controls/custom_header.h"
#include "TalvexFramework/uikit/controls/custom_talvex_image.h"
#include "TalvexFramework/uikit/controls/flipping_image.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/ui/nib.h"

namespace talvex::internal {

using namespace platform::ui;

namespace {

using Views = std::vector<std::shared_ptr<UIView>>;

// A root view holding an image view that fills it.
std::shared_ptr<UIImageView> addFillingImageView(UIView& root, UIViewContentMode mode) {
  auto imageView = std::make_shared<UIImageView>();
  imageView->contentMode = mode;
  // The image view is sized to its root by constraints, so its autoresizing mask must not add
  // constraints of its own.
  imageView->translatesAutoresizingMaskIntoConstraints = false;
  root.addSubview(imageView);
  pinToSuperviewEdges(*imageView);
  return imageView;
}

Views customHeaderNib(UIResponder* owner) {
  auto root = std::make_shared<UIView>(CGRect{{0, 0}, {375, 120}});
  root->backgroundColor = UIColor::clear();
  // connect stores a view in the owner's outlet and returns it, so the view can still be
  // configured after the call.
  const NibOutlets<CustomHeader> outlets(owner);
  outlets.connect(&CustomHeader::contentView, root);
  auto background =
      outlets.connect(&CustomHeader::backgroundImageView, addFillingImageView(*root, UIViewContentMode::scaleToFill));
  background->image = UIImage::named("headerBackground", frameworkBundle().get());
  // Template mode lets CustomHeader tint the background in the primary colour; a missing image
  // stays null.
  if (background->image) background->image = background->image->withRenderingMode(UIImageRenderingMode::alwaysTemplate);
  return {root};
}

Views customTalvexImageNib(UIResponder* owner) {
  auto root = std::make_shared<UIView>(CGRect{{0, 0}, {240, 240}});
  root->backgroundColor = UIColor::clear();
  const NibOutlets<CustomTalvexImage> outlets(owner);
  outlets.connect(&CustomTalvexImage::contentView, root);
  // The layers are added third, second, then first, so the first layer ends up on top and the
  // third at the back.
  outlets.connect(&CustomTalvexImage::thirdIamgeView, addFillingImageView(*root, UIViewContentMode::scaleAspectFit));
  outlets.connect(&CustomTalvexImage::secondImageView, addFillingImageView(*root, UIViewContentMode::scaleAspectFit));
  outlets.connect(&CustomTalvexImage::firstImageView, addFillingImageView(*root, UIViewContentMode::scaleAspectFit));
  return {root};
}

Views flippingViewNib(UIResponder* owner) {
  auto root = std::make_shared<UIView>(CGRect{{0, 0}, {300, 190}});
  // Only the container is connected here; FlippingImage creates the image views itself.
  return {NibOutlets<FlippingImage>(owner).connect(&FlippingImage::containerView, root)};
}

}  // namespace

void registerDecorativeViewNibs() {
  const auto bundle = frameworkBundle();
  UINib::registerNib("CustomHeader", bundle.get(), customHeaderNib);
  UINib::registerNib("CustomTalvexImage", bundle.get(), customTalvexImageNib);
  UINib::registerNib("FlippingView", bundle.get(), flippingViewNib);
}

std::vector<std::shared_ptr<UIView>> loadDecorativeNib(std::string_view name, UIResponder* owner) {
  const auto bundle = frameworkBundle();
  if (!bundle) return {};
  // Checking one name covers all three, because registering installs them together.
  if (!UINib::exists(name, bundle.get())) registerDecorativeViewNibs();
  return loadNibNamed(name, bundle.get(), owner);
}

}  // namespace talvex::internal
