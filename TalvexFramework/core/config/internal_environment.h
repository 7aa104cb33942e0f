// The environment a session runs against, derived by TalvexInitModel from the host's
// optional TalvexEnviroment. It selects the server and the body adapters.
// Not part of the host's interface.
#ifndef TALVEXFRAMEWORK_CORE_CONFIG_INTERNAL_ENVIRONMENT_H_
#define TALVEXFRAMEWORK_CORE_CONFIG_INTERNAL_ENVIRONMENT_H_

#include <optional>

#include "TalvexFramework/core/config/talvex_enviroment.h"

namespace talvex {

enum class InternalEnvironment { local, staging, production };

// No host choice gives local; staging and production map to themselves.
constexpr InternalEnvironment internalEnvironment(std::optional<TalvexEnviroment> enviroment) {
  if (!enviroment) return InternalEnvironment::local;
  return *enviroment == TalvexEnviroment::staging ? InternalEnvironment::staging : InternalEnvironment::production;
}

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_CONFIG_INTERNAL_ENVIRONMENT_H_
