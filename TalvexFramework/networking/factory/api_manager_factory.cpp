/*
 * Assembles a new manager on each call from a fresh session and the adapter pair that the
 * environment selects.
 */
#include "TalvexFramework/networking/factory/api_manager_factory.h"

#include "TalvexFramework/networking/environment/endpoints.h"

namespace talvex {

std::shared_ptr<APIManagerProtocol> APIManagerFactory::makeAPIManager() const {
  platform::net::URLSessionConfiguration configuration = platform::net::URLSessionConfiguration::defaultConfiguration();
  configuration.timeoutIntervalForRequest = 60.0;
  configuration.timeoutIntervalForResource = 60.0;
  configuration.certificateAuthorityFile = trustedCAFile();
  // The session is built after every configuration field is set, because the configuration is
  // passed in by value here.
  auto session = platform::net::URLSession::make(configuration);
  // Only local gets the plain adapters; every other InternalEnvironment value gets the encrypted
  // pair.
  if (environment_ == InternalEnvironment::local) {
    return APIManager::make(std::move(session), std::make_shared<const PlainRequestAdapter>(),
                            std::make_shared<const PlainResponseAdapter>());
  }
  return APIManager::make(std::move(session), std::make_shared<const EncryptedRequestAdapter>(),
                          std::make_shared<const EncryptedResponseAdapter>());
}

}  // namespace talvex
