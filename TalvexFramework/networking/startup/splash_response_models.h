// The reply records of the start-up calls. Plain values; the JSON mappings are in
// splash_response_models_json.h.
#ifndef TALVEXFRAMEWORK_NETWORKING_STARTUP_SPLASH_RESPONSE_MODELS_H_
#define TALVEXFRAMEWORK_NETWORKING_STARTUP_SPLASH_RESPONSE_MODELS_H_

#include <optional>
#include <string>

namespace talvex {

// A session-token answer; both members may be missing or null. Encoding writes present members only.
struct TokenResponseModel {
  std::optional<std::string> token = std::nullopt;           // "token"
  std::optional<std::string> expirationDate = std::nullopt;  // "expirationDate"; nothing reads it

  bool operator==(const TokenResponseModel&) const = default;
};

// The initialize answer; "requestId" is required and must be a text.
struct InitializeRequestResponseModel {
  std::string requestId;

  bool operator==(const InitializeRequestResponseModel&) const = default;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_STARTUP_SPLASH_RESPONSE_MODELS_H_
