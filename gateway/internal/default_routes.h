// The routes the gateway knows without a scenario, and their default replies.
#ifndef GATEWAY_INTERNAL_DEFAULT_ROUTES_H_
#define GATEWAY_INTERNAL_DEFAULT_ROUTES_H_

#include <cstdint>
#include <string_view>

#include "gateway/scenario.h"

namespace talvex::gateway::internal {

inline constexpr std::string_view kPlainBasePath = "/api/v1";
inline constexpr std::string_view kSecureBasePath = "/SecureOnBoarding/api/v1";
// The national-ID photo is also served below this base on the plain port.
inline constexpr std::string_view kPhotoBasePath = "/OnBoarding/api/v1";
inline constexpr std::string_view kNationalIdPhotoRoute = "/onboarding/Image/GetNationalIdPhotoImage";
inline constexpr std::string_view kDefaultApplicantId = "gw-applicant-1";

enum class TokenRule {
  none,  // no "Authorization" expected
  // An empty value or a handed-out token. The server library drops header fields with an empty
  // value, so an absent header is taken for an empty one.
  emptyOrSessionToken,
  sessionToken,  // "Bearer " and a handed-out token
};

enum class ReplyKind {
  onboardingToken,
  authenticationToken,
  updateToken,
  forgetToken,
  signContractToken,
  emptyRecord,
  stepsConfiguration,
  levelOfTrustSteps,
  initializeRequest,
  currentStep,
  applicantId,
  nationalIdPhoto,
  securityQuestion,
};

struct DefaultRoute {
  std::string_view method;
  std::string_view route;
  TokenRule token;
  ReplyKind reply;
};

// Counters behind the generated tokens and request ids; guarded by the gateway's lock.
struct DefaultCounters {
  std::uint64_t tokens = 0;
  std::uint64_t requests = 0;
};

// The default route of that method and route, or nullptr.
const DefaultRoute* findDefaultRoute(std::string_view method, std::string_view route);
// The default route of that route under any method, or nullptr.
const DefaultRoute* findRouteAnyMethod(std::string_view route);
ScriptedReply defaultReply(ReplyKind kind, DefaultCounters& counters);

}  // namespace talvex::gateway::internal

#endif  // GATEWAY_INTERNAL_DEFAULT_ROUTES_H_
