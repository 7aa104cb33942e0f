#include "TalvexFramework/core/talvex.h"

#include "TalvexFramework/app/module_list.h"
#include "TalvexFramework/app/splash/splash_view_controller.h"
#include "TalvexFramework/app/startup/authentication_startup_use_cases.h"
#include "TalvexFramework/app/startup/initialize_request_use_case.h"
#include "TalvexFramework/app/startup/onboarding_session_use_cases.h"
#include "TalvexFramework/app/startup/sign_contract_session_use_cases.h"
#include "TalvexFramework/app/startup/splash_screen_view_model.h"
#include "TalvexFramework/app/startup/update_forget_session_use_cases.h"
#include "TalvexFramework/app/tutorial/tutorial_view_controller.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/talvex_lite.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/core/localization/talvex_localizations.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/state/globales.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/flows/authentication_forget/authentication_configurations_view_model.h"
#include "TalvexFramework/flows/authentication_forget/authentication_session_use_cases.h"
#include "TalvexFramework/networking/api/api_manager_protocol.h"
#include "TalvexFramework/steps/documents_face/personal_confirmation/personal_confirmation_scenes.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "platform/device/device.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/storyboard.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

template <class T>
std::shared_ptr<T> resolved(const char* key) {
  return DIContainer::shared().resolve<T>(key);
}

// The splash view model: its two state subjects first, then its services from the registry in a
// fixed order (a missing or mistyped entry is a fatal trap).
std::shared_ptr<SplashScreenViewModel> makeSplashViewModel() {
  auto model = std::make_shared<SplashScreenViewModel>(TalvexErrorSubject(), LoadingSubject());
  model->generateTokenUseCase = resolved<GenerateTokenUseCase>("GenerateTokenUseCase");
  model->getOnboardingConfigurationsUseCase = resolved<GetConfigurationsUseCase>("GetConfigurationsUseCase");
  model->configurationViewModel = AppConfigurationsViewModel::shared();
  model->generateAuthenticationSessionTokenUseCase =
      resolved<GenerateAuthenticationSessionTokenUseCase>("GenerateAuthenticationSessionTokenUseCase");
  model->getAuthenticationConfigurationsUseCase =
      resolved<GetAuthenticationConfigurationsUseCase>("GetAuthenticationConfigurationsUseCase");
  model->authenticationConfigurationViewModel =
      resolved<AuthenticationConfigurationsViewModel>("AuthenticationConfigurationsViewModel");
  model->initializeAuthenticationRequestUseCase =
      resolved<InitializeAuthenticationRequestUseCase>("InitializeAuthenticationRequestUseCase");
  model->generateUpdateSessionTokenUseCase =
      resolved<GenerateUpdateSessionTokenUseCase>("GenerateUpdateSessionTokenUseCase");
  model->initializeRequestUseCase = resolved<InitializeRequestUseCase>("InitializeRequestUseCase");
  model->generateForgetSessionTokenUseCase =
      resolved<GenerateForgetSessionTokenUseCase>("GenerateForgetSessionTokenUseCase");
  model->generateSignContractSessionTokenUseCase =
      resolved<GenerateSignContractSessionTokenUseCase>("GenerateSignContractSessionTokenUseCase");
  model->intializeSignContractRequestUseCase =
      resolved<IntializeSignContractSessionUseCase>("IntializeSignContractSessionUseCase");
  return model;
}

}  // namespace

std::shared_ptr<ui::UIViewController> Talvex::initViewController(TalvexInitModel talvexInitModel,
                                                                 std::shared_ptr<ui::UIViewController> presenterVC) {
  // Without its resources the framework cannot show a screen; a broken installation is named
  // here rather than found later as a blank screen.
  if (!frameworkBundle()) {
    fatalError("TalvexFramework: no framework bundle at " + frameworkBundleLocation() +
               " (a folder whose Info.json names " + kFrameworkBundleIdentifier + "; set TALVEX_BUNDLE_DIR)");
  }
  registerFrameworkFonts();
  platform::device::UIDevice::current().requestOrientation(platform::device::UIDeviceOrientation::portrait);

  const auto language = talvexInitModel.localizationLanguage();
  auto& globales = Globales::shared();
  globales.setTalvexInitModel(std::move(talvexInitModel));
  globales.setCloseSDK(false);
  globales.setPresenterVC(std::move(presenterVC));
  // The customer record of an earlier session stays: an update session reports its success with
  // the document number of the record an earlier run left.

  DIContainer::registerDependencies();
  TalvexLite::setLocalization(language == LocalizationEnum::en ? "en" : "ar");
  TalvexLocalizations::shared().setLanguage(language);

  registerSplashScenes();
  registerTutorialScenes();
  registerPersonalConfirmationScenes();
  registerModuleScreens();
  auto splash = std::dynamic_pointer_cast<SplashViewController>(
      ui::UIStoryboard::named(kSplashStoryboardName, frameworkBundle().get())
          ->instantiateViewController(kSplashSceneIdentifier));
  if (!splash) return std::make_shared<ui::UIViewController>();

  splash->splashViewModel = makeSplashViewModel();
  auto navigation = ui::UINavigationController::make(splash);
  navigation->modalPresentationStyle = ui::UIModalPresentationStyle::fullScreen;
  // However the framework is closed, the session's token and capture files go with it, before the
  // close returns, and its downloads stop: those in flight end with their partial files removed
  // before this returns, and none starts afterwards. This runs before the screens' own observers,
  // which then remove the documents that came whole.
  std::weak_ptr<APIManagerProtocol> api = resolved<APIManagerProtocol>("APIManagerProtocol");
  navigation->addClosingObserver([api] {
    BaseViewController::clearStoredCaptureData();
    if (auto manager = api.lock()) manager->cancelDownloads();
  });
  return navigation;
}

}  // namespace talvex
