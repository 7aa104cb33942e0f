// The step engine's repository: the current-step call. The registry holds it under
// "ConfigurationsRepo"; GetCurrentStepUseCase is built over it.
// Thread contract: may be called from any thread; replies arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_ENGINE_CONFIGURATIONS_REPO_H_
#define TALVEXFRAMEWORK_ENGINE_CONFIGURATIONS_REPO_H_

#include <memory>

#include "TalvexFramework/core/steps/step_model.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

class RequestManagerProtocol;

class ConfigurationsRepo {
 public:
  virtual ~ConfigurationsRepo() = default;
  // Where the onboarding request stands, asked with the stored session token. A reply that does
  // not decode fails with a DecodingError (not a TalvexError).
  virtual platform::reactive::AnyPublisher<GetCurrentStepResponseModel> getCurrentStep() = 0;
};

class ConfigurationsRepoImpl final : public ConfigurationsRepo {
 public:
  explicit ConfigurationsRepoImpl(std::shared_ptr<RequestManagerProtocol> requestManager)
      : requestManager_(std::move(requestManager)) {}

  platform::reactive::AnyPublisher<GetCurrentStepResponseModel> getCurrentStep() override;

  const std::shared_ptr<RequestManagerProtocol>& requestManager() const { return requestManager_; }

 private:
  const std::shared_ptr<RequestManagerProtocol> requestManager_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_ENGINE_CONFIGURATIONS_REPO_H_
