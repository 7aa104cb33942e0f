#include "TalvexFramework/uikit/base/internal/base_nibs.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "TalvexFramework/uikit/base/scan_error_view.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "TalvexFramework/uikit/controls/custom_ui_view.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/ui/nib.h"
#include "platform/ui/screen.h"

namespace talvex::internal {

namespace ui = platform::ui;

namespace {

// The popup: a full-screen backdrop and a centred card with the icon, the message, the two buttons
// and the close control in its top corner.
std::vector<std::shared_ptr<ui::UIView>> popupNib(ui::UIResponder* owner) {
  const auto screen = ui::UIScreen::bounds();
  auto root = named<ui::UIView>("view", screen);
  auto backdrop = named<ui::UIView>("backgroundView", screen);
  backdrop->autoresizingMask = ui::flexibleWidth | ui::flexibleHeight;
  auto card = named<CustomUIView>("contenetView", ui::CGRect{24, 250, screen.size.width - 48, 330});
  card->setCornerRadius(16);
  auto icon = named<ui::UIImageView>("popupImageView");
  icon->setFrame({card->frame().size.width / 2 - 40, 32, 80, 80});
  icon->contentMode = ui::UIViewContentMode::scaleAspectFit;
  auto body = named<ui::UILabel>("bodyTextLbl", ui::CGRect{16, 128, card->frame().size.width - 32, 80});
  body->textAlignment = ui::NSTextAlignment::center;
  body->numberOfLines = 0;
  auto first = named<CustomButton>("firstButton", ui::CGRect{16, 220, card->frame().size.width - 32, 44});
  first->setCornerRadius(8);
  auto second = named<CustomButton>("secondButton", ui::CGRect{16, 272, card->frame().size.width - 32, 44});
  second->setCornerRadius(8);
  second->setBorderWidth(1);
  auto close = named<ui::UIButton>("closeButton", ui::UIButtonType::system,
                                   ui::CGRect{card->frame().size.width - 44, 8, 36, 36});
  close->setTitle("✕", ui::UIControlState::normal);
  for (const std::shared_ptr<ui::UIView>& view :
       std::initializer_list<std::shared_ptr<ui::UIView>>{icon, body, first, second, close}) {
    card->addSubview(view);
  }
  root->addSubview(backdrop);
  root->addSubview(card);
  if (auto popup = dynamic_cast<CustomPopupVC*>(owner)) {
    popup->backgroundView = backdrop;
    popup->contenetView = card;
    popup->popupImageView = icon;
    popup->bodyTextLbl = body;
    popup->firstButton = first;
    popup->setSecondButton(second);
    popup->closeButton = close;
  }
  return {root};
}

// The scan-error overlay's content: the picture, the message and the two buttons, following the
// overlay's size.
std::vector<std::shared_ptr<ui::UIView>> scanErrorNib(ui::UIResponder* owner) {
  const auto screen = ui::UIScreen::bounds();
  const auto width = screen.size.width;
  auto content = named<ui::UIView>("contentView", screen);
  content->autoresizingMask = ui::flexibleWidth | ui::flexibleHeight;
  content->backgroundColor = ui::UIColor::clear();
  auto picture = CustomTalvexImage::make(ui::CGRect{width / 2 - 110, 180, 220, 220});
  picture->accessibilityIdentifier = "imageView";
  auto text = named<ui::UILabel>("textLbl", ui::CGRect{24, 420, width - 48, 100});
  text->textAlignment = ui::NSTextAlignment::center;
  text->numberOfLines = 0;
  auto rescan = named<CustomButton>("rescanButton", ui::CGRect{24, 640, width - 48, 48});
  auto exit = named<CustomButton>("exitButton", ui::CGRect{24, 700, width - 48, 48});
  for (const std::shared_ptr<ui::UIView>& view :
       std::initializer_list<std::shared_ptr<ui::UIView>>{picture, text, rescan, exit}) {
    content->addSubview(view);
  }
  if (auto overlay = dynamic_cast<ScanErrorView*>(owner)) {
    overlay->imageView = picture;
    overlay->textLbl = text;
    overlay->rescanButton = rescan;
    overlay->exitButton = exit;
    auto self = overlay->sharedAs<ScanErrorView>();
    exit->addTarget(self, &ScanErrorView::exitButtonAction, ui::UIControlEvents::touchUpInside);
    rescan->addTarget(self, &ScanErrorView::rescanButtonAction, ui::UIControlEvents::touchUpInside);
  }
  return {content};
}

}  // namespace

void registerBaseNibs() {
  auto bundle = frameworkBundle();
  if (!bundle) return;
  if (!ui::UINib::exists("CustomPopupVC", bundle.get()))
    ui::UINib::registerNib("CustomPopupVC", bundle.get(), popupNib);
  if (!ui::UINib::exists("ScanErrorView", bundle.get())) {
    ui::UINib::registerNib("ScanErrorView", bundle.get(), scanErrorNib);
  }
}

}  // namespace talvex::internal
