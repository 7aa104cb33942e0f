// The gateway environment that the host chooses; none chosen means the local gateway.
#ifndef TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_ENVIROMENT_H_
#define TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_ENVIROMENT_H_

namespace talvex {

enum class TalvexEnviroment { production, staging };

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_ENVIROMENT_H_
