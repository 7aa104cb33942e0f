// The card flip screen between the two sides of the national ID: an animated card, the request to
// turn the card over and a continue button ("continueButton"), which closes the screen and then
// runs the owner's `continueTapped`.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_FLIP_IMAGE_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_FLIP_IMAGE_VIEW_CONTROLLER_H_

#include <functional>
#include <memory>

#include "TalvexFramework/uikit/controls/custom_button.h"
#include "TalvexFramework/uikit/controls/flipping_image.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/view_controller.h"

namespace talvex {

class FlipImageViewController : public platform::ui::UIViewController {
 public:
  FlipImageViewController();

  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;
  void continueBtnAction();
  // Swaps the two faces with a flip from the right of 1.0 s.
  void flip();

  std::function<void()> continueTapped = [] {};
  bool showingBack = false;

  std::shared_ptr<platform::ui::UIView> containerView;
  std::shared_ptr<platform::ui::UIView> backgroundView;
  std::shared_ptr<platform::ui::UIView> flipView;
  std::shared_ptr<platform::ui::UIImageView> frontImage;
  std::shared_ptr<platform::ui::UIImageView> backImage;
  std::shared_ptr<CustomButton> continueButton;
  std::shared_ptr<platform::ui::UILabel> textLbl;
  std::shared_ptr<FlippingImage> flippingImage;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_FLIP_IMAGE_VIEW_CONTROLLER_H_
