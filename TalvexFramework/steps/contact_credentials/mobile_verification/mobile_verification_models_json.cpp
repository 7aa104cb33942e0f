/*
 * Maps the country lookup's entries and the verified-number entries between JSON and their
 * records, using the platform's wire helpers for missing keys.
 */
#include "TalvexFramework/steps/contact_credentials/mobile_verification/internal/mobile_verification_models_json.h"

#include "platform/foundation/internal/json_helpers.h"

namespace talvex {

namespace wire = platform::foundation::wire;

void to_json(nlohmann::json& j, const CountryModel& model) {
  // j is reset to an empty object first, so no key from an earlier value survives into the output.
  j = nlohmann::json::object();
  wire::putIfPresent(j, "id", model.id);
  wire::putIfPresent(j, "name", model.name);
  wire::putIfPresent(j, "code", model.code);
  wire::putIfPresent(j, "countryISOCode", model.countryISOCode);
  wire::putIfPresent(j, "phoneNumberRegex", model.phoneNumberRegex);
}

// Every member is read as optional, so a country entry with none of its keys still decodes.
void from_json(const nlohmann::json& j, CountryModel& model) {
  model.id = wire::optional<std::int64_t>(j, "id");
  model.name = wire::optional<std::string>(j, "name");
  model.code = wire::optional<std::string>(j, "code");
  model.countryISOCode = wire::optional<std::string>(j, "countryISOCode");
  model.phoneNumberRegex = wire::optional<std::string>(j, "phoneNumberRegex");
}

// Unlike CountryModel, both members go through wire::required, so an entry lacking either key does
// not decode.
void from_json(const nlohmann::json& j, VerifiedPhone& model) {
  model.phoneNumber = wire::required<std::string>(j, "phoneNumber");
  model.isDefault = wire::required<bool>(j, "isDefault");
}

}  // namespace talvex
