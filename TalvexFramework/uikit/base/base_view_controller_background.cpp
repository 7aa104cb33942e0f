// The background artwork of every screen.
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/base/internal/theme.h"
#include "TalvexFramework/uikit/controls/custom_talvex_image.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

// Loads `name` from the framework bundle as a template image, so the tint colour set later decides
// how it draws. A missing image yields nullptr, which is handed to the setter as it is.
ui::UIImagePtr templateImage(const char* name) {
  auto image = ui::UIImage::named(name, frameworkBundle().get());
  return image ? image->withRenderingMode(ui::UIImageRenderingMode::alwaysTemplate) : nullptr;
}

}  // namespace

// The layered image fills the view's frame and is pinned to its edges. It is sent behind the
// subviews present at that moment; subviews added afterwards sit above it anyway.
void BaseViewController::setupBackground() {
  auto background = CustomTalvexImage::make(view()->frame());
  background->setFirstImage(templateImage("backgroundImage1"));
  background->setSecondImage(templateImage("backgroundImage2"));
  background->setThirdImage(templateImage("backgroundImage3"));
  background->backgroundColor = appBackgroundColor();
  if (auto first = background->firstImageView.lock()) first->setTintColor(primaryColor());
  if (auto second = background->secondImageView.lock()) second->setTintColor(secondaryColor());
  if (auto third = background->thirdIamgeView.lock()) third->setTintColor(primaryColor());
  view()->addSubview(background);
  pinToSuperviewEdges(*background);
  view()->sendSubviewToBack(background);
}

}  // namespace talvex
