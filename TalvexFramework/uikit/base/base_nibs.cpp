/*
 * Registers the layouts, built in code, for the popup and the scan-error overlay under their nib
 * names in the framework bundle. Each builder creates its views with fixed frames, connects them
 * to the owner's outlets through NibOutlets, and returns the root views. Popup sizes come from the
 * card's width, and overlay sizes come from the screen's width.
 */
#include "TalvexFramework/uikit/base/internal/base_nibs.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "TalvexFramework/uikit/base/scan_error_view.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "TalvexFramework/uikit/controls/custom_ui_view.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/ui/screen.h"

namespace talvex::internal {

namespace ui = platform::ui;

namespace {

// The popup: a full-screen backdrop and a centred card with the icon, the message, the two buttons
// and the close control in its top corner.
std::vector<std::shared_ptr<ui::UIView>> popupNib(ui::UIResponder* owner) {
  // Each connect call returns the view, so it can be styled and positioned right after.
  const NibOutlets<CustomPopupVC> outlets(owner);
  const auto screen = ui::UIScreen::bounds();
  auto root = nibRootView();
  auto backdrop = outlets.connect(&CustomPopupVC::backgroundView, named<ui::UIView>("backgroundView", screen));
  backdrop->autoresizingMask = ui::flexibleWidth | ui::flexibleHeight;
  // The card is 48 points narrower than the screen. On a screen 390 points wide, for example, it
  // is 342 wide.
  auto card = outlets.connect(&CustomPopupVC::contenetView,
                              named<CustomUIView>("contenetView", ui::CGRect{24, 250, screen.size.width - 48, 330}));
  card->setCornerRadius(16);
  const auto cardWidth = card->frame().size.width;
  auto icon = outlets.connect(&CustomPopupVC::popupImageView, named<ui::UIImageView>("popupImageView"));
  // This centres the 80-point icon. With a 342-point card, the icon sits at x 131.
  icon->setFrame({cardWidth / 2 - 40, 32, 80, 80});
  icon->contentMode = ui::UIViewContentMode::scaleAspectFit;
  auto body = outlets.connect(&CustomPopupVC::bodyTextLbl,
                              named<ui::UILabel>("bodyTextLbl", ui::CGRect{16, 128, cardWidth - 32, 80}));
  body->textAlignment = ui::NSTextAlignment::center;
  body->numberOfLines = 0;
  // The two buttons are 44 points high and stacked with an 8-point gap, at y 220 and y 272, inside
  // the card's height of 330.
  auto first = outlets.connect(&CustomPopupVC::firstButton,
                               named<CustomButton>("firstButton", ui::CGRect{16, 220, cardWidth - 32, 44}));
  first->setCornerRadius(8);
  auto second = outlets.connect(&CustomPopupVC::setSecondButton,
                                named<CustomButton>("secondButton", ui::CGRect{16, 272, cardWidth - 32, 44}));
  second->setCornerRadius(8);
  second->setBorderWidth(1);
  // The close button is placed 44 points from the card's right edge and is 36 wide, which leaves
  // an 8-point margin.
  auto close = outlets.connect(&CustomPopupVC::closeButton, named<ui::UIButton>("closeButton", ui::UIButtonType::system,
                                                                                ui::CGRect{cardWidth - 44, 8, 36, 36}));
  close->setTitle("✕", ui::UIControlState::normal);
  addSubviews(*card, {icon, body, first, second, close});
  addSubviews(*root, {backdrop, card});
  return {root};
}

// The scan-error overlay's content: the picture, the message and the two buttons, following the
// overlay's size.
std::vector<std::shared_ptr<ui::UIView>> scanErrorNib(ui::UIResponder* owner) {
  const NibOutlets<ScanErrorView> outlets(owner);
  const auto screen = ui::UIScreen::bounds();
  const auto width = screen.size.width;
  auto content = named<ui::UIView>("contentView", screen);
  content->autoresizingMask = ui::flexibleWidth | ui::flexibleHeight;
  content->backgroundColor = ui::UIColor::clear();
  auto picture =
      outlets.connect(&ScanErrorView::imageView, CustomTalvexImage::make(ui::CGRect{width / 2 - 110, 180, 220, 220}));
  picture->accessibilityIdentifier = "imageView";
  auto text =
      outlets.connect(&ScanErrorView::textLbl, named<ui::UILabel>("textLbl", ui::CGRect{24, 420, width - 48, 100}));
  text->textAlignment = ui::NSTextAlignment::center;
  text->numberOfLines = 0;
  auto rescan = outlets.connect(&ScanErrorView::rescanButton,
                                named<CustomButton>("rescanButton", ui::CGRect{24, 640, width - 48, 48}));
  auto exit = outlets.connect(&ScanErrorView::exitButton,
                              named<CustomButton>("exitButton", ui::CGRect{24, 700, width - 48, 48}));
  addSubviews(*content, {picture, text, rescan, exit});
  // The buttons are wired only when there is an owner overlay to receive their actions.
  if (auto* overlay = outlets.owner()) {
    auto self = overlay->sharedAs<ScanErrorView>();
    exit->addTarget(self, &ScanErrorView::exitButtonAction, ui::UIControlEvents::touchUpInside);
    rescan->addTarget(self, &ScanErrorView::rescanButtonAction, ui::UIControlEvents::touchUpInside);
  }
  return {content};
}

}  // namespace

void registerBaseNibs() {
  auto bundle = frameworkBundle();
  // Without the framework bundle, neither nib is registered.
  if (!bundle) return;
  registerNibOnce("CustomPopupVC", bundle.get(), popupNib);
  registerNibOnce("ScanErrorView", bundle.get(), scanErrorNib);
}

}  // namespace talvex::internal
