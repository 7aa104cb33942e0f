/*
 * Maps step kinds to and from their integer raw values and reads a step model from JSON, where the
 * kind is never sent but is derived from the step's id through withId.
 */
#include "TalvexFramework/flows/authentication_forget/authentication_step_model.h"

#include "TalvexFramework/flows/authentication_forget/internal/authentication_step_model_json.h"

namespace talvex {

std::int64_t rawValue(AuthenticationStepType type) { return static_cast<std::int64_t>(type); }

template <>
std::optional<AuthenticationStepType> fromRawValue<AuthenticationStepType>(const std::int64_t& raw) {
  // Only 1 to 10 name a kind, so 0 or 11 give nullopt.
  if (raw < 1 || raw > 10) return std::nullopt;
  return static_cast<AuthenticationStepType>(raw);
}

AuthenticationStepModel AuthenticationStepModel::withId(std::optional<std::int64_t> id) {
  AuthenticationStepModel step;
  step.authenticationStepId = id;
  // The id doubles as the kind's raw value: id 4 gives checkUserPassword, while id 11 keeps its id
  // but has no kind.
  if (id) step.stepType = fromRawValue<AuthenticationStepType>(*id);
  return step;
}

void from_json(const nlohmann::json& j, AuthenticationStepModel& step) {
  std::optional<std::int64_t> id;
  if (j.is_object()) {
    auto found = j.find("authenticationStepId");
    if (found != j.end() && found->is_number_integer()) id = found->get<std::int64_t>();
    // An unsigned number above the signed range is no id either.
    if (found != j.end() && found->is_number_unsigned() &&
        found->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
      id.reset();
    }
  }
  step = AuthenticationStepModel::withId(id);
}

}  // namespace talvex
