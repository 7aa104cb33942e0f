/*
 * Maps CustomerDataModel to and from JSON by walking one field list, visitFields, in both
 * directions, so a key added there is encoded and decoded alike. Encoding skips absent fields and
 * writes gender through its raw value. Decoding asks wire::optional for each key, and a type
 * mismatch throws out of the whole record. The gender enum also gets its raw-value pair and its
 * own JSON mapping here, and the record's decoding uses that mapping for the "gender" key.
 */
#include "TalvexFramework/core/state/customer_data_model.h"

#include <string>
#include <type_traits>

#include "TalvexFramework/core/state/internal/customer_data_model_json.h"
#include "platform/foundation/internal/json_helpers.h"

namespace talvex {
namespace {

namespace wire = platform::foundation::wire;

// Every field with its key, in the gateway's key order.
template <typename Model, typename Visit>
void visitFields(Model& m, Visit&& visit) {
  // The same list drives encode and from_json, so its order is the key order of an ordered_json:
  // for example fullNameAr follows documentNumber here, not where the struct declares it.
  visit("customerId", m.customerID);
  visit("idFrontScan", m.idFrontScan);
  visit("idBackScan", m.idBackScan);
  visit("photo", m.photo);
  visit("fullName", m.fullName);
  visit("fullNameEn", m.fullNameEn);
  visit("firstName", m.firstName);
  visit("firstNameEn", m.firstNameEn);
  visit("familyName", m.familyName);
  visit("familyNameEn", m.familyNameEn);
  visit("address", m.address);
  visit("state", m.state);
  visit("birthdate", m.birthdate);
  visit("idNumber", m.idNumber);
  visit("idNumberBack", m.idNumberBack);
  visit("documentNumber", m.documentNumber);
  visit("fullNameAr", m.fullNameAr);
  visit("visualZone", m.visualZone);
  visit("documentTypeId", m.documentTypeID);
  visit("documentTypeCode", m.documentTypeCode);
  visit("issueDate", m.issueDate);
  visit("profession", m.profession);
  visit("maritalStatus", m.maritalStatus);
  visit("religion", m.religion);
  visit("gender", m.gender);
  visit("nationality", m.nationality);
  visit("detectedAge", m.detectedAge);
  visit("detectedGender", m.detectedGender);
  visit("expirationDate", m.expirationDate);
  visit("issuingAuthority", m.issuingAuthority);
  visit("documentCode", m.documentCode);
}

template <typename Json>
void encode(Json& j, const CustomerDataModel& model) {
  // Starting from an empty object means a record with no field present encodes as {}, not as null.
  j = Json::object();
  visitFields(model, [&j](const char* key, const auto& field) {
    if (!field) return;
    // Writing gender as its raw text here works for both json and ordered_json, and only json has
    // a to_json declared for the enum.
    if constexpr (std::is_same_v<std::decay_t<decltype(*field)>, MaritalStatusType>) {
      j[key] = std::string(rawValue(*field));
    } else {
      j[key] = *field;
    }
  });
}

}  // namespace

// Any value other than male gives "F"; with two enumerators, that is female.
std::string_view rawValue(MaritalStatusType type) { return type == MaritalStatusType::male ? "M" : "F"; }

template <>
std::optional<MaritalStatusType> fromRawValue<MaritalStatusType>(const std::string_view& raw) {
  // Unlike from_json below, this refuses the long forms: fromRawValue("male") is nullopt.
  if (raw == "M") return MaritalStatusType::male;
  if (raw == "F") return MaritalStatusType::female;
  return std::nullopt;
}

void to_json(nlohmann::json& j, MaritalStatusType type) { j = std::string(rawValue(type)); }

void from_json(const nlohmann::json& j, MaritalStatusType& type) {
  auto text = wire::decode<std::string>(j, "gender");
  if (text == "M" || text == "male") {
    type = MaritalStatusType::male;
  } else if (text == "F" || text == "female") {
    type = MaritalStatusType::female;
  } else {
    // Any other text, for example "m" or "Male", raises a type_error that fails the decoding of
    // the whole record.
    throw nlohmann::json::type_error::create(302, "Invalid value: " + text, &j);
  }
}

void to_json(nlohmann::ordered_json& j, const CustomerDataModel& model) { encode(j, model); }
void to_json(nlohmann::json& j, const CustomerDataModel& model) { encode(j, model); }

void from_json(const nlohmann::json& j, CustomerDataModel& model) {
  // A non-object, null included, fails here before any field is touched.
  if (!j.is_object()) throw nlohmann::json::type_error::create(302, "customer record: expected an object", &j);
  visitFields(model, [&j](const char* key, auto& field) {
    using Value = typename std::decay_t<decltype(field)>::value_type;
    // Value is the optional's inner type, for example std::int64_t for detectedAge. Every field is
    // assigned, so a key missing from j clears whatever the model held before.
    field = wire::optional<Value>(j, key);
  });
}

}  // namespace talvex
