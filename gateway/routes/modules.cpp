// The gateway's route modules, one line each.
#include "gateway/routes/route_module.h"

namespace talvex::gateway {

// Each module's registration function, defined in its own file.
void registerContactRoutes(RouteTable& table);
void registerForgetRoutes(RouteTable& table);
void registerUpdateItemsRoutes(RouteTable& table);

RouteTable makeModuleRoutes() {
  RouteTable table;
  registerContactRoutes(table);
  registerForgetRoutes(table);
  registerUpdateItemsRoutes(table);
  return table;
}

}  // namespace talvex::gateway
