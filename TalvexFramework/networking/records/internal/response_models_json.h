// JSON mappings of the shared reply records (internal; .cpp files only). Failures throw
// nlohmann::json::exception; encoders write present members only.
#ifndef TALVEXFRAMEWORK_NETWORKING_RECORDS_INTERNAL_RESPONSE_MODELS_JSON_H_
#define TALVEXFRAMEWORK_NETWORKING_RECORDS_INTERNAL_RESPONSE_MODELS_JSON_H_

#include <nlohmann/json.hpp>

#include "TalvexFramework/networking/records/response_models.h"
#include "platform/foundation/internal/json_helpers.h"
#include "platform/foundation/internal/json_optional.h"

namespace talvex {

// EmptyResponseModel encodes as {} and its decoder reads nothing, so any JSON value, including an
// array or a number, decodes to it.
void to_json(nlohmann::json& j, const EmptyResponseModel& model);
void from_json(const nlohmann::json& j, EmptyResponseModel& model);

void from_json(const nlohmann::json& j, StringValueResponseModel& model);

void from_json(const nlohmann::json& j, BoolValueResponseModel& model);

template <typename T>
void to_json(nlohmann::json& j, const TalvexResponseModel<T>& model) {
  // Starting from an empty object makes a model with no members present encode as {}, not as null.
  j = nlohmann::json::object();
  if (model.statusCode) j["statusCode"] = *model.statusCode;
  if (model.operationMessage) j["operationMessage"] = *model.operationMessage;
  if (model.operationStatus) j["operationStatus"] = *model.operationStatus;
  // "data" is encoded through T's own to_json, found by argument-dependent lookup.
  if (model.data) j["data"] = *model.data;
}

// Uses the same four keys as to_json, so decoding the encoder's output restores the model.
template <typename T>
void from_json(const nlohmann::json& j, TalvexResponseModel<T>& model) {
  namespace wire = platform::foundation::wire;
  // Each member is read on its own: an absent or null member gives nullopt without affecting the
  // others.
  model.statusCode = wire::optional<std::int64_t>(j, "statusCode");
  model.operationMessage = wire::optional<std::string>(j, "operationMessage");
  model.operationStatus = wire::optional<std::int64_t>(j, "operationStatus");
  // T's from_json does the decoding of "data", so a "data" member that T rejects makes the whole
  // reply fail.
  model.data = wire::optional<T>(j, "data");
}

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_RECORDS_INTERNAL_RESPONSE_MODELS_JSON_H_
