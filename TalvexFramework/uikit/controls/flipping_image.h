// A national-ID card that turns over between its front ("nid_front") and back ("nid_back")
// images: built in code it loads the nib "FlippingView", shows the front and flips every 2 s,
// four times (front to back and back again, twice), ending on the front; the fifth tick stops
// the timer. The running timer keeps the view alive until then. Built from a nib it only sets
// its fields and never flips. A nib without the container outlet stops the program.
// Thread contract: main queue only; the timer runs on the main run loop.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_FLIPPING_IMAGE_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_FLIPPING_IMAGE_H_

#include <memory>

#include "platform/dispatch/timer.h"
#include "platform/ui/coder.h"
#include "platform/ui/image_view.h"
#include "platform/ui/view.h"

namespace talvex {

class FlippingImage : public platform::ui::UIView {
  struct Key {
    explicit Key() = default;
  };

 public:
  static std::shared_ptr<FlippingImage> make(platform::ui::CGRect frame);
  static std::shared_ptr<FlippingImage> make(const platform::ui::NSCoder& coder);

  // Outlet the nib connects: the root view that holds the shown side.
  std::weak_ptr<platform::ui::UIView> containerView;
  std::shared_ptr<platform::ui::UIImageView> backImageView;
  std::shared_ptr<platform::ui::UIImageView> frontImageView;
  // Flips done so far.
  int counter = 0;
  std::shared_ptr<platform::dispatch::Timer> timer;
  bool showingBack = false;

  // The timer's action: turns the card over, or, after four flips, stops the timer.
  void flip();
  // Stops the flips at once and lets the card go (its owner leaves the screen).
  void stopFlipping();

  FlippingImage(Key, platform::ui::CGRect frame);

 private:
  void startFlipping();
  // Held while the timer runs, as the run loop's timer holds its target.
  std::shared_ptr<FlippingImage> keptByTimer_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_FLIPPING_IMAGE_H_
