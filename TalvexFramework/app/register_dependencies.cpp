// The registry's fill at every entry call: the networking services and core objects first, then
// one registration per feature module, in a fixed order.
#include "TalvexFramework/app/core_registrations.h"
#include "TalvexFramework/app/startup/authentication_startup_use_cases.h"
#include "TalvexFramework/app/startup/initialization_repo.h"
#include "TalvexFramework/app/startup/initialize_request_use_case.h"
#include "TalvexFramework/app/startup/onboarding_session_use_cases.h"
#include "TalvexFramework/app/startup/sign_contract_session_use_cases.h"
#include "TalvexFramework/app/startup/update_forget_session_use_cases.h"
#include "TalvexFramework/app/tutorial/tutorial_repo.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/state/customer_shared_data.h"
#include "TalvexFramework/core/state/globales.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/engine/configurations_repo.h"
#include "TalvexFramework/engine/get_current_step_use_case.h"
#include "TalvexFramework/flows/authentication_forget/authentication_configurations_view_model.h"
#include "TalvexFramework/flows/authentication_forget/register_authentication_dependencies.h"
#include "TalvexFramework/flows/authentication_forget/register_forget_dependencies.h"
#include "TalvexFramework/flows/update/hub/register_update_dependencies.h"
#include "TalvexFramework/networking/factory/api_manager_factory.h"
#include "TalvexFramework/networking/records/service_types.h"
#include "TalvexFramework/networking/token/access_token_manager.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/compliance_contract/compliance_check/compliance_check_repository.h"
#include "TalvexFramework/steps/compliance_contract/contract/sign_contarct_use_cases.h"
#include "TalvexFramework/steps/compliance_contract/electronic_signature/electronic_signature_repository.h"
#include "TalvexFramework/steps/compliance_contract/terms_and_conditions/terms_and_conditions_repository.h"
#include "TalvexFramework/steps/contact_credentials/device_location/location_use_cases.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/register_email_verification_dependencies.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/register_mobile_verification_dependencies.h"
#include "TalvexFramework/steps/contact_credentials/password/password_use_cases.h"
#include "TalvexFramework/steps/contact_credentials/security_questions/security_questions_use_cases.h"
#include "TalvexFramework/steps/documents_face/face_recognition/register_face_recognition_dependencies.h"
#include "TalvexFramework/steps/documents_face/personal_confirmation/register_personal_confirmation_dependencies.h"
#include "platform/dispatch/serial_queue.h"

namespace talvex {

namespace {

// What an earlier fill registered. Its last holder may be a URL session whose worker thread the
// release waits for, so it is released on a queue of its own rather than in the entry call.
struct RetiredSession {
  // Everything takeAll() removed from the registry at the start of this fill, type-erased. Holding
  // it here keeps it alive until the release queue drops it.
  std::vector<std::any> entries;
  // The step engine that setShared() replaced, released together with the old entries.
  std::shared_ptr<AppConfigurationsViewModel> engine;
};

// Hands the retired session to a serial queue that is created on first use and never deleted. The
// unique_ptr is turned into a shared_ptr so the lambda can capture it by copy. The lambda's reset
// drops its reference on the queue, while the local held drops when this function returns;
// whichever goes last runs the destructors.
void releaseInBackground(std::unique_ptr<RetiredSession> retired) {
  static auto* queue = new platform::dispatch::SerialQueue("talvex.registry.release");
  std::shared_ptr<RetiredSession> held(std::move(retired));
  queue->async([held]() mutable { held.reset(); });
}

// Shorthand for a lookup in the shared container. Each use below finds an entry registered earlier
// in this same fill, because takeAll() emptied the registry first.
template <class T>
std::shared_ptr<T> resolved(const char* key) {
  return DIContainer::shared().resolve<T>(key);
}

}  // namespace

// Rebuilds the whole registry on each call. The old entries and the old engine are taken out
// before anything new is registered, so every resolve finds only objects made in this fill. The
// core block is ordered by dependency: pinning before the API manager factory, the factory before
// the API manager it makes, the API and token managers before the request manager, and those
// before the configurations repo, the step use case and the engine.
void DIContainer::registerDependencies() {
  auto& container = shared();
  auto retired = std::make_unique<RetiredSession>();
  retired->entries = container.takeAll();

  container.registerService<AccessTokenManagerProtocol>(std::make_shared<AccessTokenManager>(),
                                                        "AccessTokenManagerProtocol");
  container.registerService<DataParserProtocol>(std::make_shared<DataParser>(), "DataParserProtocol");
  container.registerService<PinningManagerProtocol>(std::make_shared<PinningManager>(), "PinningManagerProtocol");
  // The environment is read from Globales at this moment, so a fill uses the request fields
  // current when it runs. The factory built with it makes the APIManagerProtocol entry registered
  // next.
  const auto environment = Globales::shared().requireRequestFields().environment;
  container.registerService<APIManagerFactoryProtocol>(
      std::make_shared<APIManagerFactory>(environment, resolved<PinningManagerProtocol>("PinningManagerProtocol")),
      "APIManagerFactoryProtocol");
  container.registerService<APIManagerProtocol>(
      resolved<APIManagerFactoryProtocol>("APIManagerFactoryProtocol")->makeAPIManager(), "APIManagerProtocol");
  // registerTutorialDependencies and registerInitializationDependencies below both resolve this
  // entry for their repos.
  container.registerService<RequestManagerProtocol>(
      std::make_shared<RequestManager>(resolved<APIManagerProtocol>("APIManagerProtocol"),
                                       resolved<AccessTokenManagerProtocol>("AccessTokenManagerProtocol")),
      "RequestManagerProtocol");
  container.registerService<ConfigurationsRepo>(
      std::make_shared<ConfigurationsRepoImpl>(resolved<RequestManagerProtocol>("RequestManagerProtocol")),
      "ConfigurationsRepo");
  container.registerService<GetCurrentStepUseCase>(
      std::make_shared<GetCurrentStepUseCase>(resolved<ConfigurationsRepo>("ConfigurationsRepo")),
      "GetCurrentStepUseCase");
  // The onboarding step engine is no registry entry: a new one replaces the shared instance.
  retired->engine = AppConfigurationsViewModel::setShared(std::make_shared<AppConfigurationsViewModel>(
      resolved<GetCurrentStepUseCase>("GetCurrentStepUseCase"), resolved<APIManagerProtocol>("APIManagerProtocol")));
  // Runs only after setShared has returned the old engine, so the queued session carries both the
  // old entries and that engine.
  releaseInBackground(std::move(retired));
  // These two take no other registry entries, so their place after the release does not matter to
  // the core block.
  container.registerService<AuthenticationConfigurationsViewModel>(
      std::make_shared<AuthenticationConfigurationsViewModel>(), "AuthenticationConfigurationsViewModel");
  container.registerService<CustomerSharedData>(std::make_shared<CustomerSharedData>(), "CustomerSharedData");

  // The feature modules, in their fixed order: a module may resolve what the core block and the
  // modules before it registered (authentication and forget use the location module's entries).
  registerTutorialDependencies();
  registerPersonalConfirmationDependencies();
  registerFaceRecognitionDependencies();
  registerMobileVerificationDependencies();
  registerPasswordDependencies();
  registerSecurityQuestionsDependencies();
  registerDeviceIdDependencies();
  registerLocationDependencies();
  registerEmailVerificationDependencies();
  // Registers InitializationRepo and the start-up use cases over the request manager. It comes
  // after the step modules and before authentication, update, forget and sign-contract in this
  // list.
  registerInitializationDependencies();
  registerAuthenticationDependencies();
  registerAMLCheckDependencies();
  registerNTRACheckDependencies();
  registerCsoCheckDependencies();
  registerTermsAndConditionsDependencies();
  ElectronicSignatureDI::registerDependencies();
  registerUpdateDependencies();
  registerUpdateMobileVerificationDependencies();
  registerUpdateEmailVerificationDependencies();
  registerForgetDependencies();
  registerSignContarctDependencies();
}

// TutorialRepo is registered first because InitializeRequestUseCase resolves it from the registry
// on the next statement. With the two swapped, the use case would look up a key not yet present in
// this fill.
void registerTutorialDependencies() {
  auto& container = DIContainer::shared();
  container.registerService<TutorialRepo>(
      std::make_shared<TutorialRepoImpl>(resolved<RequestManagerProtocol>("RequestManagerProtocol")), "TutorialRepo");
  container.registerService<InitializeRequestUseCase>(
      std::make_shared<InitializeRequestUseCase>(resolved<TutorialRepo>("TutorialRepo")), "InitializeRequestUseCase");
}

// The repo over the core block's request manager comes first, then each start-up use case over
// that repo. Every key equals its class name.
void registerInitializationDependencies() {
  auto& container = DIContainer::shared();
  container.registerService<InitializationRepo>(
      std::make_shared<InitializationRepoImpl>(resolved<RequestManagerProtocol>("RequestManagerProtocol")),
      "InitializationRepo");
  // Resolves the InitializationRepo entry again at each use, so all eight use cases below are
  // built over whatever the registry holds under that key after the registration above.
  auto repo = [] { return resolved<InitializationRepo>("InitializationRepo"); };
  container.registerService<GenerateAuthenticationSessionTokenUseCase>(
      std::make_shared<GenerateAuthenticationSessionTokenUseCase>(repo()), "GenerateAuthenticationSessionTokenUseCase");
  container.registerService<GenerateTokenUseCase>(std::make_shared<GenerateTokenUseCase>(repo()),
                                                  "GenerateTokenUseCase");
  container.registerService<GetConfigurationsUseCase>(std::make_shared<GetConfigurationsUseCase>(repo()),
                                                      "GetConfigurationsUseCase");
  container.registerService<GetAuthenticationConfigurationsUseCase>(
      std::make_shared<GetAuthenticationConfigurationsUseCase>(repo()), "GetAuthenticationConfigurationsUseCase");
  container.registerService<GenerateUpdateSessionTokenUseCase>(
      std::make_shared<GenerateUpdateSessionTokenUseCase>(repo()), "GenerateUpdateSessionTokenUseCase");
  container.registerService<GenerateForgetSessionTokenUseCase>(
      std::make_shared<GenerateForgetSessionTokenUseCase>(repo()), "GenerateForgetSessionTokenUseCase");
  container.registerService<GenerateSignContractSessionTokenUseCase>(
      std::make_shared<GenerateSignContractSessionTokenUseCase>(repo()), "GenerateSignContractSessionTokenUseCase");
  container.registerService<IntializeSignContractSessionUseCase>(
      std::make_shared<IntializeSignContractSessionUseCase>(repo()), "IntializeSignContractSessionUseCase");
}

}  // namespace talvex
