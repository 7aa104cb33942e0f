/*
 * Each call is derived from whichever model the variant holds. path() maps each alternative to its
 * fixed endpoint, and parameters() defers to the held model.
 */
#include "TalvexFramework/flows/update/items/update_items_request.h"

#include "TalvexFramework/core/helpers/overloaded.h"

namespace talvex {

std::string UpdateItemsRequest::path() const {
  return std::visit(Overloaded{
                        [](const UpdatePasswordRequestModel&) { return std::string("/update/UpdatePasswordInfo/Update"); },
                        [](const UpdateDeviceUDIDRequestModel&) { return std::string("/update/UpdateDeviceInfo/Update"); },
                    },
                    case_);
}

// The generic lambda compiles only while every alternative of Case has a parameters() convertible
// to RequestParameters.
RequestParameters UpdateItemsRequest::parameters() const {
  return std::visit([](const auto& model) -> RequestParameters { return model.parameters(); }, case_);
}

}  // namespace talvex
