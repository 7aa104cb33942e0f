/*
 * Builds in code the face-liveness view layouts and registers them with the framework bundle. Each
 * scene function creates a screen-sized root and named subviews at fixed frames, connects them to
 * the owning controller's outlets, and returns the root as the nib's single top-level view.
 * registerFaceRecognitionScenes hands these factories to the nib registry and registers the two
 * storyboard scenes that create the controllers. The FaceStatusAnimation nib, which the result
 * scene's picture view loads, is registered alongside them.
 */
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_scenes.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_animation_view_controller.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_prescan_view_controller.h"
#include "TalvexFramework/steps/documents_face/face_recognition/face_status_animation.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/ui/nib.h"
#include "platform/ui/screen.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

// The flexible width and height let the root follow its container when it is resized.
std::shared_ptr<ui::UIView> sceneRoot() {
  auto root = std::make_shared<ui::UIView>(ui::UIScreen::bounds());
  root->accessibilityIdentifier = "view";
  root->autoresizingMask = ui::flexibleWidth | ui::flexibleHeight;
  return root;
}

// The pre-scan: the explanation above the start button.
std::vector<std::shared_ptr<ui::UIView>> prescanScene(ui::UIResponder* owner) {
  using Screen = FaceRecognitionPrescanViewController;
  // connect hands each new view to the given outlet of the owner and returns it for further setup.
  const NibOutlets<Screen> outlets(owner);
  const auto width = ui::UIScreen::bounds().size.width;
  auto root = sceneRoot();
  // Frames keep a 24-point margin on each side. On a 390-point screen, for example, the label is
  // 342 points wide.
  auto text = outlets.connect(&Screen::textLbl, named<ui::UILabel>("textLbl", ui::CGRect{24, 420, width - 48, 120}));
  text->textAlignment = ui::NSTextAlignment::center;
  // A line count of zero lets the explanation wrap over as many lines as it needs.
  text->numberOfLines = 0;
  auto start =
      outlets.connect(&Screen::startButton, named<CustomButton>("startButton", ui::CGRect{24, 700, width - 48, 48}));
  start->setCornerRadius(8);
  addSubviews(*root, {text, start});
  return {root};
}

// The result: the pictures, the outcome text, then "continue" or "exit" and "rescan".
std::vector<std::shared_ptr<ui::UIView>> resultScene(ui::UIResponder* owner, const ui::NSCoder& coder) {
  using Screen = FaceAnimationViewController;
  const NibOutlets<Screen> outlets(owner);
  const auto width = ui::UIScreen::bounds().size.width;
  auto root = sceneRoot();
  // width / 2 - 150 centers the 300-point picture view; on a 390-point screen its x is 45.
  // Building it from the coder also loads its nib and starts the photo download.
  auto pictures = outlets.connect(&Screen::animationView, named(FaceStatusAnimation::make(coder), "animationView",
                                                                {width / 2 - 150, 160, 300, 200}));
  auto text = outlets.connect(&Screen::textLbl, named<ui::UILabel>("textLbl", ui::CGRect{24, 400, width - 48, 120}));
  text->textAlignment = ui::NSTextAlignment::center;
  text->numberOfLines = 0;
  auto approveExit = outlets.connect(&Screen::approveExitButton,
                                     named<CustomButton>("approveExitButton", ui::CGRect{24, 640, width - 48, 48}));
  approveExit->setCornerRadius(8);
  auto rescan =
      outlets.connect(&Screen::rescanButton, named<CustomButton>("rescanButton", ui::CGRect{24, 700, width - 48, 48}));
  rescan->setCornerRadius(8);
  rescan->setBorderWidth(1);
  addSubviews(*root, {pictures, text, approveExit, rescan});
  // The rescan action is wired only when the outlets have an owner to call back into.
  if (auto* screen = outlets.owner()) {
    // The closure holds the controller weakly because the button keeps the closure and the
    // controller keeps the button; a strong pointer would keep both alive. A tap after the
    // controller is gone does nothing.
    std::weak_ptr<Screen> weak = screen->sharedAs<Screen>();
    rescan->addAction(
        [weak](ui::UIControl&) {
          if (auto self = weak.lock()) self->rescanButtonAction();
        },
        ui::UIControlEvents::touchUpInside);
  }
  return {root};
}

}  // namespace

void registerFaceRecognitionScenes() {
  auto bundle = frameworkBundle();
  // Without the framework bundle, nothing is registered.
  if (!bundle) return;
  registerFaceStatusAnimationNib();
  ui::UINib::registerNib("FaceRecognitionPrescanViewController", bundle.get(), ui::UINib::Factory(prescanScene));
  // The result scene uses the archive factory because its picture view is built from the coder.
  ui::UINib::registerNib("FaceAnimationViewController", bundle.get(), ui::UINib::ArchiveFactory(resultScene));
  // Both storyboard scenes create their controllers by default construction; their views come from
  // the nibs registered above.
  ui::UIStoryboard::registerScene(kFaceRecognitionStoryboardName, bundle.get(), "FaceRecognitionPrescanViewController",
                                  [] { return std::make_shared<FaceRecognitionPrescanViewController>(); });
  ui::UIStoryboard::registerScene(kFaceRecognitionStoryboardName, bundle.get(), "FaceAnimationViewController",
                                  [] { return std::make_shared<FaceAnimationViewController>(); });
}

}  // namespace talvex
