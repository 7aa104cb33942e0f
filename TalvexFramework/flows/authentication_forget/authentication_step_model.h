// One level-of-trust step as the server sends it, and the kinds of step that authentication
// knows. The reply of GET "/LevelOfTrust/GetCurrentSessionLevelOfTrustSteps" is an array of them.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_STEP_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_STEP_MODEL_H_

#include <cstdint>
#include <optional>

#include "TalvexFramework/core/raw_representable.h"

namespace talvex {

enum class AuthenticationStepType : std::int64_t {
  checkUserFace = 1,
  checkUserEmail = 2,
  checkUserPhone = 3,
  checkUserPassword = 4,
  checkUserSecurityQuestions = 5,
  checkNationalIdExpirationDate = 6,
  authenticateUsingTheSameIMEI = 7,
  authenticateUsingTheSameLocation = 8,
  authenticateAML = 9,
  checkElectronicSignature = 10,
};

template <>
struct RawValueOf<AuthenticationStepType> {
  using type = std::int64_t;
};
std::int64_t rawValue(AuthenticationStepType type);
// nullopt outside 1 to 10.
template <>
std::optional<AuthenticationStepType> fromRawValue<AuthenticationStepType>(const std::int64_t& raw);

struct AuthenticationStepModel {
  std::optional<std::int64_t> authenticationStepId = std::nullopt;  // "authenticationStepId"
  // Made from the id; never read from or written to JSON.
  std::optional<AuthenticationStepType> stepType = std::nullopt;

  // A step of that id, with its kind.
  static AuthenticationStepModel withId(std::optional<std::int64_t> id);

  friend bool operator==(const AuthenticationStepModel&, const AuthenticationStepModel&) = default;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_STEP_MODEL_H_
