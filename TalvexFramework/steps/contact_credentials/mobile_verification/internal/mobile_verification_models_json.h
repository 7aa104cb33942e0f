// JSON mappings of the phone step's reply records (internal; .cpp files only). A country reads
// each key only when present and not null (a wrong type still fails); a verified number needs
// both keys. Encoders write present members only.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_INTERNAL_MOBILE_VERIFICATION_MODELS_JSON_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_INTERNAL_MOBILE_VERIFICATION_MODELS_JSON_H_

#include <nlohmann/json.hpp>

#include "TalvexFramework/steps/contact_credentials/mobile_verification/mobile_verification_models.h"

namespace talvex {

void to_json(nlohmann::json& j, const CountryModel& model);
void from_json(const nlohmann::json& j, CountryModel& model);

void from_json(const nlohmann::json& j, VerifiedPhone& model);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_MOBILE_VERIFICATION_INTERNAL_MOBILE_VERIFICATION_MODELS_JSON_H_
