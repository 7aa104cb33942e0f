// The gateway's route modules, one line each.
#include "gateway/routes/route_module.h"

namespace talvex::gateway {

// Each module's registration function, defined in its own file.
void registerDocumentsRoutes(RouteTable& table);
void registerPassportRoutes(RouteTable& table);
void registerFaceRoutes(RouteTable& table);

RouteTable makeModuleRoutes() {
  RouteTable table;
  registerDocumentsRoutes(table);
  registerPassportRoutes(table);
  registerFaceRoutes(table);
  return table;
}

}  // namespace talvex::gateway
