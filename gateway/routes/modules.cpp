// The gateway's route modules, one line each.
#include "gateway/routes/route_module.h"

namespace talvex::gateway {

// Each module's registration function, defined in its own file.
void registerAuthenticationRoutes(RouteTable& table);
void registerContactRoutes(RouteTable& table);
void registerUpdateRoutes(RouteTable& table);

RouteTable makeModuleRoutes() {
  RouteTable table;
  registerAuthenticationRoutes(table);
  registerContactRoutes(table);
  registerUpdateRoutes(table);
  return table;
}

}  // namespace talvex::gateway
