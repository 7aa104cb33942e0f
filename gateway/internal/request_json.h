// The bounds of what the gateway reads of a request's JSON, read with the framework's bounded parse
// (its length is bounded while it is read: GatewayOptions::maximumRequestLength). Unbounded, 16 MB
// of "[" took the gateway past a gigabyte and 60 MB of "{}" to two, whatever the reply.
//
// Thread contract: pure functions, safe from any thread.
#ifndef GATEWAY_INTERNAL_REQUEST_JSON_H_
#define GATEWAY_INTERNAL_REQUEST_JSON_H_

#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/foundation/internal/json_nesting.h"

namespace talvex::gateway::internal {

// The framework's requests are records of a few dozen values and members at most (the largest
// text, a picture or a logged reply, is one value): far more is no request of the framework.
inline constexpr platform::foundation::JsonLimits kRequestJsonLimits{.maxListLength = 1000, .maxValues = 10'000};

// `body` parsed as JSON within kRequestJsonLimits (keeping its members' order when `Json` is
// nlohmann::ordered_json); a discarded value when it is no JSON or passes a bound.
template <class Json = nlohmann::json>
Json parseRequestJson(std::string_view body) {
  return platform::foundation::parseJsonWithinNesting<Json>(body, kRequestJsonLimits);
}

// `body` read as a request's JSON: its value within kRequestJsonLimits, a discarded value when it is
// no JSON (a text, say), or nullopt when it is JSON past one of the limits. Read where it lies, the
// value the only copy of its texts: `body` is as it came when this returns.
std::optional<nlohmann::json> readRequestJson(std::string& body);

}  // namespace talvex::gateway::internal

#endif  // GATEWAY_INTERNAL_REQUEST_JSON_H_
