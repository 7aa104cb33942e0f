/*
 * Drives the framework's first screen. It builds the logo view in code, binds the view model's
 * errors and published mode, and starts the session only after both are bound. When a mode
 * arrives, it pushes that mode's first screen. A start-up error becomes a popup whose buttons
 * restart the view model or end the session through finishWithFailure. Onboarding goes to the
 * tutorial or hands over to the configuration view model; authentication asks its engine for steps
 * until one opens a screen; the other modes push a storyboard or nib root screen and report a
 * missing one through the same popup.
 */
#include "TalvexFramework/app/splash/splash_view_controller.h"

#include <cstdio>
#include <mutex>

#include "TalvexFramework/app/startup/initialize_request_use_case.h"
#include "TalvexFramework/app/startup/splash_screen_view_model.h"
#include "TalvexFramework/app/tutorial/tutorial_view_controller.h"
#include "TalvexFramework/app/tutorial/tutorial_view_model.h"
#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/state/globales.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/flows/authentication_forget/authentication_configurations_view_model.h"
#include "TalvexFramework/flows/authentication_forget/forget_feature_steps_view_controller.h"
#include "TalvexFramework/flows/update/update_feature_steps_view_controller.h"
#include "TalvexFramework/steps/compliance_contract/contract/low_risk_vek_contract_view_controller.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "TalvexFramework/uikit/base/finish_with_failure.h"
#include "TalvexFramework/uikit/base/require_outlet.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/graphics/image.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/nib.h"
#include "platform/ui/screen.h"

namespace talvex {

namespace ui = platform::ui;
using platform::dispatch::DispatchQueue;

namespace {

// Screen name given to requireOutlet, so a message about a missing outlet names this screen.
constexpr const char* kScreen = "SplashViewController";

// A mode's first screen that this build does not hold: say so rather than leave the applicant
// on the splash screen.
std::shared_ptr<const TalvexError> screenUnavailable() { return std::make_shared<UnExpectedError>("unExpectedError"); }

}  // namespace

// Builds the view tree in code, with frames taken from the screen bounds. On a 390 x 844 screen
// the centre is 195. The logo is then a 180-point square at (105, 302). The caption spans y 664 to
// 688 and the second logo y 704 to 752, leaving 16 points between them.
void SplashViewController::loadView() {
  const auto bounds = ui::UIScreen::bounds();
  auto root = std::make_shared<ui::UIView>(bounds);
  root->accessibilityIdentifier = "view";
  auto background = std::make_shared<ui::UIView>(bounds);
  background->accessibilityIdentifier = "backgroundView";
  // Only the background is given a flexible width and height here. The logos and caption keep the
  // frames computed at load time.
  background->autoresizingMask = ui::flexibleWidth | ui::flexibleHeight;
  const auto* bundle = frameworkBundle().get();
  const double centre = bounds.size.width / 2;
  auto logo = std::make_shared<ui::UIImageView>(platform::graphics::UIImage::named("talvexLogo", bundle));
  logo->accessibilityIdentifier = "talvexLogo";
  logo->setFrame({centre - 90, bounds.size.height / 2 - 120, 180, 180});
  auto secondLogo = std::make_shared<ui::UIImageView>(platform::graphics::UIImage::named("talvexSecondLogo", bundle));
  secondLogo->accessibilityIdentifier = "talvexSecondLogo";
  secondLogo->setFrame({centre - 60, bounds.size.height - 140, 120, 48});
  auto caption = std::make_shared<ui::UILabel>(ui::CGRect{centre - 100, bounds.size.height - 180, 200, 24});
  caption->accessibilityIdentifier = "sponsoredByLbl";
  caption->textAlignment = ui::NSTextAlignment::center;
  root->addSubview(background);
  root->addSubview(logo);
  root->addSubview(secondLogo);
  root->addSubview(caption);
  // backgroundView is held strongly and the other three outlets weakly. The weak ones stay usable
  // only while another holder, such as the view tree, keeps those views alive.
  backgroundView = background;
  talvexLogo = logo;
  talvexSecondLogo = secondLogo;
  sponsoredByLbl = caption;
  setView(root);
}

// viewModel is copied from splashViewModel before the base's viewDidLoad, because bindError binds
// nothing when viewModel is null.
void SplashViewController::viewDidLoad() {
  viewModel = splashViewModel;
  BaseViewController::viewDidLoad();
  setupUI();
}

void SplashViewController::setupUI() {
  // backgroundView is a strong pointer and is checked directly. The weak outlets go through
  // requireOutlet, which is given kScreen and the outlet's name.
  if (!backgroundView) fatalError("SplashViewController: outlet backgroundView is not connected");
  backgroundView->backgroundColor = appBackgroundColor();
  requireOutlet(talvexLogo, kScreen, "talvexLogo")->setTintColor(primaryColor());
  requireOutlet(talvexSecondLogo, kScreen, "talvexSecondLogo")->setTintColor(secondaryColor());
  auto caption = requireOutlet(sponsoredByLbl, kScreen, "sponsoredByLbl");
  caption->text = "Sponsored by";
  // Falls back to the system font at the same size, 13, when the theme's regular font cannot be
  // loaded by name.
  caption->font = ui::UIFont::named(regularFont(), 13).value_or(ui::UIFont::systemFont(13));
  caption->textColor = textColor();
}

// Errors are bound before the navigation, and both before start(), so a failure during start-up
// also reaches a listener.
void SplashViewController::bind() {
  bindError();
  if (!splashViewModel) fatalError("SplashViewController: no view model");
  bindOutputs(
      *this, splashViewModel->navigationPublisher.eraseToAnyPublisher(),
      [](const std::shared_ptr<SplashViewController>& self, const TalvexMode& mode) {
        // The framework may still be coming in: a push is refused while a transition runs, so the
        // mode's first screen goes on once it has ended.
        if (auto coordinator = self->transitionCoordinator()) {
          // The completion runs with no animation of its own. It captures a weak pointer, so a
          // pending transition does not keep the screen alive, and the mode is dropped if the
          // screen is gone by then.
          coordinator->animate(nullptr, [weak = std::weak_ptr<SplashViewController>(self), mode] {
            if (auto settled = weak.lock()) settled->navigate(mode);
          });
          return;
        }
        self->navigate(mode);
      },
      WhenScreenGone::drop);
  // Only now, with the screen listening: the token may come back before this function returns, and
  // a mode sent to nobody would leave the applicant on the splash screen.
  splashViewModel->start();
}

void SplashViewController::bindError() {
  // With no view model, or no error subject from it, nothing is bound and the splash screen shows
  // no errors.
  if (!viewModel) return;
  auto subject = viewModel->error();
  if (!subject) return;
  std::weak_ptr<SplashViewController> weakSelf = sharedAs<SplashViewController>();
  subject->eraseToAnyPublisher()
      .receive(DispatchQueue::main())
      .sink([weakSelf](const std::shared_ptr<const TalvexError>& error) {
        // A null error is ignored. A real one is printed first, then shown only if the screen
        // still exists.
        if (!error) return;
        std::printf("%s\n", error->message().c_str());
        auto self = weakSelf.lock();
        if (!self) {
          std::printf("bindError()\n");
          return;
        }
        self->handleError(error);
      })
      .store(cancellables);
}

void SplashViewController::handleError(const std::shared_ptr<const TalvexError>& error) {
  std::weak_ptr<SplashViewController> weakSelf = sharedAs<SplashViewController>();
  // Used by both popup shapes. It ends the session with the error that was shown, if the screen
  // still exists.
  auto exitAction = [weakSelf, error](ui::UIViewController&) {
    if (auto self = weakSelf.lock()) finishWithFailure(*error, self);
  };
  CustomPopupVC::Arguments arguments{.firstButtonAction = exitAction,
                                     .firstButtonTitle = localized(texts::exitText()),
                                     .bodyText = localized(error->message()),
                                     .popupType = PopupType::error,
                                     .hasCloseButton = false};
  // An AuthError keeps the single exit button. Any other error gets retry as the first button,
  // which calls restart() on the view model, and exit moves to the second button.
  if (!dynamic_cast<const AuthError*>(error.get())) {
    arguments.firstButtonTitle = localized(texts::retry());
    arguments.firstButtonAction = [weakSelf](ui::UIViewController&) {
      auto self = weakSelf.lock();
      if (!self) return;
      if (!self->splashViewModel) fatalError("SplashViewController: no view model");
      self->splashViewModel->restart();
    };
    arguments.secondButtonTitle = localized(texts::exitText());
    arguments.secondButtonAction = exitAction;
  }
  CustomPopupVC::presentOver(*this, CustomPopupVC::make(std::move(arguments)));
}

void SplashViewController::navigate(TalvexMode mode) {
  // Pushes must happen on the main queue. This holds whether navigate is called straight from the
  // binding or from a transition's completion.
  platform::dispatch::assertOnMainQueue();
  switch (mode) {
    case TalvexMode::onboarding:
      navigateOnboarding();
      return;
    case TalvexMode::authentication:
      navigateAuthentication();
      return;
    case TalvexMode::update:
      pushStoryboardScreen<UpdateFeatureStepsViewController>(updateFeatureStepsStoryboard(),
                                                             "UpdateFeatureStepsViewController");
      return;
    case TalvexMode::forget: {
      // The forget root is built from its nib rather than a storyboard. The nib's presence is
      // checked first, so a missing one shows the error popup instead of failing at load.
      if (!ui::UINib::exists("ForgetFeatureStepsViewController", frameworkBundle().get())) {
        return handleError(screenUnavailable());
      }
      auto navigation = navigationController();
      // Without a navigation controller nothing is pushed and no error is shown. The storyboard
      // modes behave the same way.
      if (!navigation) return;
      navigation->pushViewController(std::make_shared<ForgetFeatureStepsViewController>(
                                         std::string("ForgetFeatureStepsViewController"), frameworkBundle()),
                                     true);
      return;
    }
    case TalvexMode::signContarct:
      pushStoryboardScreen<LowRiskVekContractViewController>(lowRiskVekSignContractStoryboard(),
                                                             "LowRiskVekContractViewController");
      return;
  }
}

// A mode's root screen from its storyboard, full screen; a scene of another class is dropped.
template <class Screen>
void SplashViewController::pushStoryboardScreen(const StoryboardPtr& storyboard, const char* scene) {
  // A scene missing from the storyboard shows the unavailable-screen popup. A scene of another
  // class, or no navigation controller, pushes nothing and shows nothing. Otherwise the screen is
  // pushed full screen.
  if (!storyboard->hasScene(scene)) return handleError(screenUnavailable());
  auto screen = std::dynamic_pointer_cast<Screen>(storyboard->instantiateViewController(scene));
  auto navigation = navigationController();
  if (!screen || !navigation) return;
  screen->modalPresentationStyle = ui::UIModalPresentationStyle::fullScreen;
  navigation->pushViewController(screen, true);
}

void SplashViewController::navigateOnboarding() {
  // skipTutorial chooses between showing the tutorial and handing over to the configuration view
  // model.
  auto model = Globales::shared().requireInitModel();
  auto self = sharedAs<SplashViewController>();
  if (!model.skipTutorial()) {
    auto tutorial = std::dynamic_pointer_cast<TutorialViewController>(
        tutorialStoryboard()->instantiateViewController("TutorialViewController"));
    if (!tutorial) return;
    // The tutorial gets the shared step engine, fresh error and loading subjects of its own, and
    // InitializeRequestUseCase from the registry. Its steps are prepared before the view model is
    // handed to the screen.
    auto tutorialViewModel = std::make_shared<TutorialViewModel>(
        AppConfigurationsViewModel::shared(), TalvexErrorSubject(), LoadingSubject(),
        DIContainer::shared().resolve<InitializeRequestUseCase>("InitializeRequestUseCase"));
    tutorialViewModel->prepareTutorialSteps();
    tutorial->tutorialViewModel = tutorialViewModel;
    tutorial->modalPresentationStyle = ui::UIModalPresentationStyle::fullScreen;
    if (auto navigation = navigationController()) navigation->pushViewController(tutorial, true);
    return;
  }
  if (!splashViewModel) fatalError("SplashViewController: no view model");
  // When the tutorial is skipped, this screen and the init model's request ID go to the
  // configuration view model's handOver.
  splashViewModel->configurationViewModel->handOver(self, Globales::shared().requireInitModel().requestId());
}

// The engine opens the first level-of-trust step. Steps it has no screen for are passed over here
// until a screen opens; when no step is left (or none was required), the applicant is authenticated.
void SplashViewController::navigateAuthentication() {
  if (!splashViewModel) fatalError("SplashViewController: no view model");
  auto self = sharedAs<SplashViewController>();
  const auto& engine = splashViewModel->authenticationConfigurationViewModel;
  auto navigation = navigationController();
  // Stack depth before any step is tried. A change in it, or a presented screen, means a step
  // opened something.
  const auto stackSize = navigation ? navigation->viewControllers().size() : 0;
  while (true) {
    // true means no step is left, so the success popup is shown. Example: with only the splash on
    // the stack (size 1), a step with no screen returns false and leaves the size at 1 with
    // nothing presented, so the loop asks for the next step. Once a step pushes its screen the
    // size is 2 and the loop ends.
    if (engine->navigateToNextStep(self)) {
      showAuthenticationSuccessPopup();
      return;
    }
    // Without a navigation controller the loop stops after one attempt, because no stack change
    // can be seen.
    if (!navigation || navigation->viewControllers().size() != stackSize || presentedViewController()) return;
  }
}

void registerSplashScenes() {
  static std::once_flag once;
  // The once flag keeps the scene from being registered twice. Each call of the factory makes a
  // new SplashViewController.
  std::call_once(once, [] {
    ui::UIStoryboard::registerScene(
        kSplashStoryboardName, frameworkBundle().get(), kSplashSceneIdentifier,
        [] { return std::make_shared<SplashViewController>(); }, true);
  });
}

}  // namespace talvex
