#include "TalvexFramework/networking/request/parameter_value_json.h"

#include <cmath>

namespace talvex {

void to_json(nlohmann::json& j, const ParameterValue& value) {
  std::visit(
      [&j](const auto& stored) {
        using Stored = std::decay_t<decltype(stored)>;
        if constexpr (std::is_same_v<Stored, ParameterValue::Array>) {
          j = nlohmann::json::array();
          for (const auto& element : stored) j.push_back(element);
        } else if constexpr (std::is_same_v<Stored, ParameterValue::Object>) {
          j = nlohmann::json::object();
          for (const auto& [key, member] : stored) j[key] = member;
        } else if constexpr (std::is_same_v<Stored, double>) {
          // JSON has no NaN or infinity: such a body cannot be serialized.
          if (!std::isfinite(stored)) throw nlohmann::json::type_error::create(302, "number is not finite", &j);
          j = stored;
        } else {
          j = stored;
        }
      },
      value.storage());
}

std::optional<std::string> serializeParameters(const Parameters& parameters) {
  try {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : parameters) object[key] = value;
    return object.dump();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

}  // namespace talvex
