/*
 * Builds the card-flip screen in code with fixed frames. The card area holds the front image and a
 * flip view carrying the animated FlippingImage, with the localized prompt and a continue button
 * below it. The screen is shown over the presenting one with a cross-dissolve, and continuing
 * dismisses it before running continueTapped.
 */
#include "TalvexFramework/steps/documents_face/national_id/flip_image_view_controller.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/uikit/controls/internal/regular_font.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/animation.h"

namespace talvex {

namespace ui = platform::ui;

FlipImageViewController::FlipImageViewController() {
  // overCurrentContext keeps the presenting screen visible under the card.
  modalPresentationStyle = ui::UIModalPresentationStyle::overCurrentContext;
  modalTransitionStyle = ui::UIModalTransitionStyle::crossDissolve;
}

void FlipImageViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  const auto& root = view();
  backgroundView = std::make_shared<ui::UIView>(ui::CGRect{16, 200, 358, 460});
  backgroundView->accessibilityIdentifier = "backgroundView";
  backgroundView->backgroundColor = appBackgroundColor();
  containerView = std::make_shared<ui::UIView>(ui::CGRect{24, 24, 310, 220});
  containerView->accessibilityIdentifier = "containerView";
  flipView = std::make_shared<ui::UIView>(ui::CGRect{0, 0, 310, 220});
  flipView->accessibilityIdentifier = "flipView";
  frontImage = std::make_shared<ui::UIImageView>(ui::CGRect{0, 0, 310, 220});
  backImage = std::make_shared<ui::UIImageView>(ui::CGRect{0, 0, 310, 220});
  containerView->addSubview(frontImage);
  containerView->addSubview(flipView);
  backgroundView->addSubview(containerView);
  textLbl = std::make_shared<ui::UILabel>(ui::CGRect{24, 260, 310, 80});
  textLbl->accessibilityIdentifier = "textLbl";
  textLbl->numberOfLines = 0;
  textLbl->textColor = textColor();
  textLbl->text = localized("please_flip_national_id");
  textLbl->font = internal::regularFontOrSystem(17, 17);
  continueButton = std::make_shared<CustomButton>(ui::CGRect{24, 380, 310, 50});
  continueButton->accessibilityIdentifier = "continueButton";
  continueButton->setTitle(localized("continue"), ui::UIControlState::normal);
  continueButton->customFont = internal::regularFontOrSystem(17, 17);
  continueButton->addTarget(sharedAs<FlipImageViewController>(), &FlipImageViewController::continueBtnAction,
                            ui::touchUpInside);
  backgroundView->addSubview(textLbl);
  backgroundView->addSubview(continueButton);
  root->addSubview(backgroundView);
  // The flipping card starts at the flip view's frame and is then pinned to its edges, so it
  // follows later size changes.
  flippingImage = FlippingImage::make(flipView->frame());
  flipView->addSubview(flippingImage);
  pinToSuperviewEdges(*flippingImage);
}

void FlipImageViewController::viewDidDisappear(bool animated) {
  UIViewController::viewDidDisappear(animated);
  // The card flips on a timer of its own, which would keep it after the screen has gone.
  if (flippingImage) flippingImage->stopFlipping();
}

void FlipImageViewController::continueBtnAction() {
  platform::dispatch::assertOnMainQueue();
  // The callback is copied into the completion, so it runs after the dismissal without the closure
  // holding the screen.
  auto action = continueTapped;
  dismiss(false, [action] {
    if (action) action();
  });
}

void FlipImageViewController::flip() {
  // showingBack decides the direction: while it is false, frontImage flips to backImage, and while
  // it is true the reverse.
  std::shared_ptr<ui::UIView> from = showingBack ? backImage : frontImage;
  std::shared_ptr<ui::UIView> to = showingBack ? frontImage : backImage;
  // A missing image view is replaced by an empty view, so the transition always gets two views.
  if (!from) from = std::make_shared<ui::UIView>();
  if (!to) to = std::make_shared<ui::UIView>();
  ui::UIView::transition(from, to, 1.0, ui::transitionFlipFromRight);
  // The flag changes as soon as the transition is started.
  showingBack = !showingBack;
}

}  // namespace talvex
