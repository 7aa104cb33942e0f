// JSON mappings of the update items' add replies (internal; .cpp files only): {"id": number}.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_INTERNAL_UPDATE_CONTACT_MODELS_JSON_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_INTERNAL_UPDATE_CONTACT_MODELS_JSON_H_

#include <nlohmann/json.hpp>

#include "TalvexFramework/flows/update/items/update_contact_repository.h"

namespace talvex {

void from_json(const nlohmann::json& j, UpdateAddPhoneNumberResponseModel& model);
void from_json(const nlohmann::json& j, UpdateAddEmailResponseModel& model);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_INTERNAL_UPDATE_CONTACT_MODELS_JSON_H_
