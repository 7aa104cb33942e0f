// Shared helpers of the networking tests: storing a configuration record for an environment and
// a language, and reading request bodies as text.
#ifndef TESTS_NETWORKING_NETWORK_TEST_SUPPORT_H_
#define TESTS_NETWORKING_NETWORK_TEST_SUPPORT_H_

#include <optional>
#include <string>

#include "TalvexFramework/core/config/talvex_init_model.h"
#include "TalvexFramework/core/state/globales.h"
#include "platform/net/url_request.h"

namespace talvex::testing {

// Stores a record of `environment` (nullopt: local) and `language` in Globales, as an entry call does.
inline void storeRecord(std::optional<TalvexEnviroment> environment, LocalizationEnum language = LocalizationEnum::en) {
  Globales::shared().setTalvexInitModel(TalvexInitModel({.tenantId = "tenant",
                                                         .tenantSecret = "tenant-secret",
                                                         .talvexEnviroment = environment,
                                                         .localizationCode = language,
                                                         .talvexMode = TalvexMode::onboarding,
                                                         .isEgyptionNationalId = true}));
}

inline std::string bodyText(const platform::net::URLRequest& request) {
  return request.httpBody ? std::string(request.httpBody->begin(), request.httpBody->end()) : std::string();
}

}  // namespace talvex::testing

#endif  // TESTS_NETWORKING_NETWORK_TEST_SUPPORT_H_
