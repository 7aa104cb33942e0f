// Makes the API manager of an environment: a new URL session with 60-second request and resource
// time-outs that trusts the configured certificate authorities (trustedCAFile()), and the body
// adapters of the environment (plain for local, encrypted for staging and production). The
// registry builds a factory at every entry call and registers it under "APIManagerFactoryProtocol".
//
// Thread contract: immutable; makeAPIManager may be called on any thread.
#ifndef TALVEXFRAMEWORK_NETWORKING_FACTORY_API_MANAGER_FACTORY_H_
#define TALVEXFRAMEWORK_NETWORKING_FACTORY_API_MANAGER_FACTORY_H_

#include <memory>

#include "TalvexFramework/core/config/internal_environment.h"
#include "TalvexFramework/networking/api/api_manager.h"
#include "TalvexFramework/networking/records/service_types.h"

namespace talvex {

class APIManagerFactoryProtocol {
 public:
  virtual ~APIManagerFactoryProtocol() = default;
  // Always a new manager over a new session; cannot fail.
  virtual std::shared_ptr<APIManagerProtocol> makeAPIManager() const = 0;
};

class APIManagerFactory final : public APIManagerFactoryProtocol {
 public:
  APIManagerFactory(InternalEnvironment environment, std::shared_ptr<PinningManagerProtocol> pinningManager)
      : environment_(environment), pinningManager_(std::move(pinningManager)) {}

  std::shared_ptr<APIManagerProtocol> makeAPIManager() const override;

  InternalEnvironment environment() const { return environment_; }
  const std::shared_ptr<PinningManagerProtocol>& pinningManager() const { return pinningManager_; }

 private:
  InternalEnvironment environment_;
  std::shared_ptr<PinningManagerProtocol> pinningManager_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_FACTORY_API_MANAGER_FACTORY_H_
