/*
 * Builds the turning ID card. The frame path loads the nib "FlippingView", pins the container and
 * the front image inside it, then starts a repeating 2-second timer whose ticks call flip. The
 * timer's closure holds the card only weakly, so keptByTimer_ keeps the card alive until the fifth
 * tick or until stopFlipping releases it. The coder path only builds the two image views and never
 * flips.
 */
#include "TalvexFramework/uikit/controls/flipping_image.h"

#include <chrono>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/uikit/controls/internal/decorative_nibs.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"

namespace talvex {

using namespace platform::ui;

namespace {

// The card turns this many times; the tick after the last one stops the timer.
constexpr int kFlips = 4;

std::shared_ptr<UIImageView> sideShowing(const char* imageName) {
  return std::make_shared<UIImageView>(UIImage::named(imageName, frameworkBundle().get()));
}

}  // namespace

FlippingImage::FlippingImage(Key, CGRect frame)
    : UIView(frame), backImageView(sideShowing("nid_back")), frontImageView(sideShowing("nid_front")) {}

std::shared_ptr<FlippingImage> FlippingImage::make(const NSCoder&) {
  return std::make_shared<FlippingImage>(Key{}, CGRect{});
}

std::shared_ptr<FlippingImage> FlippingImage::make(CGRect frame) {
  auto card = std::make_shared<FlippingImage>(Key{}, frame);
  const auto topLevel = internal::loadDecorativeNib("FlippingView", card.get());
  auto container = card->containerView.lock();
  if (!container) fatalError("FlippingImage: the nib \"FlippingView\" did not connect containerView");
  container->translatesAutoresizingMaskIntoConstraints = false;
  container->backgroundColor = UIColor::clear();
  card->addSubview(container);
  pinToSuperviewEdges(*container);
  card->backImageView->contentMode = UIViewContentMode::scaleToFill;
  card->frontImageView->contentMode = UIViewContentMode::scaleToFill;
  card->frontImageView->translatesAutoresizingMaskIntoConstraints = false;
  container->addSubview(card->frontImageView);
  pinToSuperviewEdges(*card->frontImageView);
  card->startFlipping();
  return card;
}

void FlippingImage::startFlipping() {
  // shared_from_this needs the card to be owned by a shared_ptr already, which make provides
  // before it calls this.
  keptByTimer_ = std::static_pointer_cast<FlippingImage>(shared_from_this());
  std::weak_ptr<FlippingImage> weak = keptByTimer_;
  timer = platform::dispatch::Timer::scheduledTimer(std::chrono::seconds(2), true, [weak] {
    if (auto self = weak.lock()) self->flip();
  });
}

void FlippingImage::stopFlipping() {
  if (timer) timer->invalidate();
  keptByTimer_.reset();
}

void FlippingImage::flip() {
  // counter reaches 4 after four flips, so the fifth tick lands here, stops the timer and drops
  // the self-reference.
  if (counter > kFlips - 1) {
    if (timer) timer->invalidate();
    keptByTimer_.reset();
    return;
  }
  ++counter;
  auto container = containerView.lock();
  if (!container) fatalError("FlippingImage: containerView is not connected");
  const auto& shown = showingBack ? backImageView : frontImageView;
  const auto& next = showingBack ? frontImageView : backImageView;
  // Swaps the shown side for the other one. The new side then takes the container's bounds through
  // its frame rather than through constraints.
  UIView::transition(shown, next, 1.0, transitionFlipFromRight);
  next->translatesAutoresizingMaskIntoConstraints = true;
  next->setFrame(container->bounds());
  showingBack = !showingBack;
}

}  // namespace talvex
