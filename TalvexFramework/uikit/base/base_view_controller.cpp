/*
 * Holds the behaviour shared by the framework's screens. viewDidLoad sets up the background and
 * the back button, then calls bind(), which subclasses override to connect their view model. The
 * view model's loading and error streams are delivered on the main queue to show or hide a lazily
 * built blur-and-spinner overlay, or to show the error. When the framework's own navigation
 * controller is dismissed from a screen outside the framework, the stored capture images, face
 * photo and access token are deleted.
 */
#include "TalvexFramework/uikit/base/base_view_controller.h"

#include <array>

#include "TalvexFramework/core/helpers/image_helpers.h"
#include "TalvexFramework/networking/token/access_token_manager.h"
#include "TalvexFramework/uikit/base/internal/theme.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/foundation/user_defaults.h"
#include "platform/ui/activity_indicator_view.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/visual_effect_view.h"

namespace talvex {

namespace ui = platform::ui;
using platform::dispatch::DispatchQueue;

namespace {

// The capture files, and the copy of the liveness video that the capture framework makes there.
constexpr std::array<const char*, 6> kCaptureFiles = {"faceImage.png", "passportImage",     "backImage",
                                                      "smileLivenessImage.png", "frontImage", "livenessVideo.mp4"};
constexpr const char* kFacePhotoKey = "facePhoto";

// The blur fills the container and resizes with it.
std::shared_ptr<ui::UIView> makeBlurContainer(ui::CGSize size) {
  auto container = std::make_shared<ui::UIView>(ui::CGRect{{0, 0}, size});
  container->backgroundColor = ui::UIColor::clear();
  auto blur = std::make_shared<ui::UIVisualEffectView>(ui::UIBlurEffect{ui::UIBlurEffectStyle::light});
  blur->setFrame({{0, 0}, size});
  blur->autoresizingMask = ui::flexibleWidth | ui::flexibleHeight;
  container->addSubview(blur);
  return container;
}

// This searches the controller and all of its child controllers, at any depth, for one of the
// framework's screens.
bool containsFrameworkScreen(const std::shared_ptr<ui::UIViewController>& controller) {
  if (!controller) return false;
  if (dynamic_cast<const BaseViewController*>(controller.get())) return true;
  for (const auto& child : controller->children()) {
    if (containsFrameworkScreen(child)) return true;
  }
  return false;
}

// The framework's navigation controller is the one that a screen outside the framework (the
// host's) presented. A navigation controller presented from inside the flow, a modal screen or a
// popup closes while the flow goes on.
bool frameworkNavigationIsBeingDismissed(const ui::UIViewController& screen) {
  auto navigation = screen.navigationController();
  if (!navigation || !navigation->isBeingDismissed()) return false;
  // If the presenting controller contains a framework screen, the dismissal is internal to the
  // flow, so nothing is cleared.
  return !containsFrameworkScreen(navigation->presentingViewController());
}

}  // namespace

// Built on the first call, sized from the view's frame at that moment, and reused after that. The
// spinner starts animating once and stays animating, so showing the overlay only means adding it
// to the view.
const std::shared_ptr<ui::UIView>& BaseViewController::activityIndicatorView() {
  if (!activityIndicatorView_) {
    const auto size = view()->frame().size;
    auto container = makeBlurContainer(size);
    auto spinner = std::make_shared<ui::UIActivityIndicatorView>(ui::UIActivityIndicatorViewStyle::large);
    spinner->accessibilityIdentifier = "activityIndicator";
    spinner->setCenter(view()->center());
    spinner->color = primaryColor();
    spinner->startAnimating();
    container->addSubview(spinner);
    container->accessibilityIdentifier = "activityIndicatorView";
    activityIndicatorView_ = std::move(container);
  }
  return activityIndicatorView_;
}

const std::shared_ptr<ui::UIView>& BaseViewController::blurView() {
  if (!blurView_) {
    blurView_ = makeBlurContainer(view()->frame().size);
    blurView_->accessibilityIdentifier = "blurView";
  }
  return blurView_;
}

const std::shared_ptr<ScanErrorView>& BaseViewController::scanErrorView() {
  if (!scanErrorView_) {
    scanErrorView_ = ScanErrorView::make();
    scanErrorView_->setFrame(view()->bounds());
  }
  return scanErrorView_;
}

// bind() is called last. A subclass that sets viewModel before calling this method therefore gets
// its bindings made here.
void BaseViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  setupBackground();
  navigationItem().backBarButtonItem = backButton;
  navigationItem().setHidesBackButton(true, true);
  bind();
}

void BaseViewController::bind() {
  bindError();
  bindLoading();
}

void BaseViewController::bindLoading() {
  if (!viewModel) return;
  auto loading = viewModel->isLoading();
  if (!loading) return;
  // Held weakly: the screen keeps the subscription, so a strong hold would keep the screen forever.
  std::weak_ptr<BaseViewController> weak = sharedAs<BaseViewController>();
  loading->receive(DispatchQueue::main())
      .sink([weak](const bool& isLoading) {
        platform::dispatch::assertOnMainQueue();
        auto self = weak.lock();
        if (!self) return;
        if (isLoading) {
          self->view()->addSubview(self->activityIndicatorView());
        } else {
          // Removing the overlay when it is not shown builds it if it does not exist yet, then
          // detaches it.
          self->activityIndicatorView()->removeFromSuperview();
        }
      })
      .store(cancellables);
}

void BaseViewController::bindError() {
  if (!viewModel) return;
  auto errors = viewModel->error();
  if (!errors) return;
  std::weak_ptr<BaseViewController> weak = sharedAs<BaseViewController>();
  errors->receive(DispatchQueue::main())
      .sink([weak](const std::shared_ptr<const TalvexError>& error) {
        // Errors that arrive after the screen is gone are dropped.
        if (auto self = weak.lock()) self->showError(error);
      })
      .store(cancellables);
}

void BaseViewController::clearStoredCaptureData() {
  // This deletes the six capture files, including the liveness video copy, and both stored keys.
  // The next flow then starts without an earlier applicant's data or token.
  for (const char* name : kCaptureFiles) ImageHelpers::deleteImage(name);
  auto& defaults = platform::foundation::UserDefaults::standard();
  defaults.removeObject(kFacePhotoKey);
  defaults.removeObject(kAccessTokenDefaultsKey);
}

void BaseViewController::viewDidDisappear(bool animated) {
  UIViewController::viewDidDisappear(animated);
  // Ordinary pushes, pops and internal modal closes do not clear anything. Only a dismissal of the
  // framework's navigation controller from outside the framework does.
  if (frameworkNavigationIsBeingDismissed(*this)) clearStoredCaptureData();
}

// The screens always report the light style, whatever the system setting.
ui::UITraitCollection BaseViewController::traitCollection() const { return {ui::UIUserInterfaceStyle::light}; }

void BaseViewController::traitCollectionDidChange(const std::optional<ui::UITraitCollection>& previous) {
  UIViewController::traitCollectionDidChange(ui::UITraitCollection{ui::UIUserInterfaceStyle::light});
  // When the style is unknown or has changed, the override is put back to light.
  if (!previous || traitCollection().userInterfaceStyle != previous->userInterfaceStyle) {
    setOverrideUserInterfaceStyle(ui::UIUserInterfaceStyle::light);
  }
}

void BaseViewController::backButtonTapped() {
  // Goes back one screen. customBackBtn below goes back to the root instead.
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void BaseViewController::customNavBarBackBtnTapped() { backButtonTapped(); }

void BaseViewController::customBackBtn() {
  if (auto navigation = navigationController()) navigation->popToRootViewController(true);
}

}  // namespace talvex
