// The phone and e-mail steps' use cases in the registry, for tests of other areas that build
// those steps' screens (the step engine, the tutorial's hand-over) without a gateway: every
// request is answered at once with a one-country list, which the country lookup shows and every
// acknowledgement accepts.
#ifndef TESTS_SUPPORT_CONTACT_STEPS_SUPPORT_H_
#define TESTS_SUPPORT_CONTACT_STEPS_SUPPORT_H_

#include <memory>
#include <string>

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/configurations_repo.h"
#include "TalvexFramework/engine/get_current_step_use_case.h"
#include "TalvexFramework/networking/api/api_manager_protocol.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/contact_credentials/email_verification/register_email_verification_dependencies.h"
#include "TalvexFramework/steps/contact_credentials/mobile_verification/register_mobile_verification_dependencies.h"
#include "platform/reactive/just.h"

namespace talvex::testing {

class OneCountryAPIManager final : public APIManagerProtocol {
 public:
  platform::reactive::AnyPublisher<platform::foundation::Data> requestData(const RequestProtocol&,
                                                                           const std::string&) override {
    const std::string body = R"([{"id": 1, "name": "Egypt", "code": "20"}])";
    return platform::reactive::Just(platform::foundation::Data(body.begin(), body.end())).eraseToAnyPublisher();
  }
  platform::reactive::AnyPublisher<std::filesystem::path> downloadFile(const RequestProtocol&, const std::string&,
                                                                       const std::string&) override {
    return {};
  }
};

// Registers "APIManagerProtocol" (a OneCountryAPIManager), "RequestManagerProtocol" and
// "GetCurrentStepUseCase" over it (what the screens' shared step engine is built from when there is
// none), then the phone and e-mail steps' entries.
inline void registerAnsweredContactSteps() {
  auto& container = DIContainer::shared();
  auto api = std::make_shared<OneCountryAPIManager>();
  auto requestManager = std::make_shared<RequestManager>(api, std::make_shared<AccessTokenManager>());
  container.registerService<APIManagerProtocol>(api, "APIManagerProtocol");
  container.registerService<RequestManagerProtocol>(requestManager, "RequestManagerProtocol");
  container.registerService<GetCurrentStepUseCase>(
      std::make_shared<GetCurrentStepUseCase>(std::make_shared<ConfigurationsRepoImpl>(requestManager)),
      "GetCurrentStepUseCase");
  registerMobileVerificationDependencies(container);
  registerEmailVerificationDependencies(container);
}

}  // namespace talvex::testing

#endif  // TESTS_SUPPORT_CONTACT_STEPS_SUPPORT_H_
