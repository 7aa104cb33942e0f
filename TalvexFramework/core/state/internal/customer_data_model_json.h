// JSON mapping of the customer record (internal; .cpp files only). Failures throw
// nlohmann::json::exception; a refused gender text says "Invalid value: <text>".
#ifndef TALVEXFRAMEWORK_CORE_STATE_INTERNAL_CUSTOMER_DATA_MODEL_JSON_H_
#define TALVEXFRAMEWORK_CORE_STATE_INTERNAL_CUSTOMER_DATA_MODEL_JSON_H_

#include <nlohmann/json.hpp>

#include "TalvexFramework/core/state/customer_data_model.h"
#include "platform/foundation/internal/json_optional.h"

namespace talvex {

// Keys in the gateway's order (an ordered_json keeps it; a json object sorts its keys).
void to_json(nlohmann::ordered_json& j, const CustomerDataModel& model);
void to_json(nlohmann::json& j, const CustomerDataModel& model);
void from_json(const nlohmann::json& j, CustomerDataModel& model);

void to_json(nlohmann::json& j, MaritalStatusType type);
void from_json(const nlohmann::json& j, MaritalStatusType& type);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_STATE_INTERNAL_CUSTOMER_DATA_MODEL_JSON_H_
