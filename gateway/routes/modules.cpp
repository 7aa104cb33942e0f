// The gateway's route modules, one line each.
#include "gateway/routes/route_module.h"

namespace talvex::gateway {

// Each module's registration function, defined in its own file.
void registerAuthenticationRoutes(RouteTable& table);
void registerComplianceRoutes(RouteTable& table);
void registerContactRoutes(RouteTable& table);
void registerContractRoutes(RouteTable& table);
void registerCredentialsRoutes(RouteTable& table);
void registerDocumentsRoutes(RouteTable& table);
void registerForgetRoutes(RouteTable& table);
void registerPassportRoutes(RouteTable& table);
void registerFaceRoutes(RouteTable& table);
void registerUpdateRoutes(RouteTable& table);
void registerUpdateItemsRoutes(RouteTable& table);
void registerUpdateDocumentsRoutes(RouteTable& table);

// Builds a fresh table on each call, registering every module in this order. The order matters
// because RouteTable::match returns the first exact match in insertion order. An exact route added
// by an earlier module wins over the same route from a later one. Between prefix routes of equal
// length, the earlier one also wins.
RouteTable makeModuleRoutes() {
  RouteTable table;
  registerAuthenticationRoutes(table);
  registerComplianceRoutes(table);
  registerContactRoutes(table);
  registerContractRoutes(table);
  registerCredentialsRoutes(table);
  registerDocumentsRoutes(table);
  registerForgetRoutes(table);
  registerPassportRoutes(table);
  registerFaceRoutes(table);
  registerUpdateRoutes(table);
  registerUpdateItemsRoutes(table);
  registerUpdateDocumentsRoutes(table);
  return table;
}

}  // namespace talvex::gateway
