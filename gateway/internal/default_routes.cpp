/*
 * Holds the table of routes the gateway answers when no scenario covers them, and builds each
 * route's default reply from its ReplyKind. Both lookups walk the table in order and return a
 * pointer into it; the table is static, so the pointer never dangles. defaultReply() bumps the
 * caller's DefaultCounters for tokens and request ids, so it must run under the lock that guards
 * those counters. Token and request numbers start at 1 and are never reused while the counters
 * live.
 */
#include "gateway/internal/default_routes.h"

#include <array>
#include <ctime>

#include <nlohmann/json.hpp>

#include "gateway/routes/route_module.h"

namespace talvex::gateway::internal {

namespace {

// An 8x8 colour gradient: the stand-in photo of the national-ID card.
constexpr unsigned char kNationalIdPhoto[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x08, 0x00, 0x00, 0x00, 0x08, 0x08, 0x02, 0x00, 0x00, 0x00, 0x4b, 0x6d, 0x29, 0xdc, 0x00, 0x00, 0x00, 0x6d, 0x49,
    0x44, 0x41, 0x54, 0x78, 0xda, 0x15, 0xce, 0x51, 0x11, 0x00, 0x51, 0x08, 0x42, 0x51, 0xa3, 0x18, 0x85, 0x28, 0x44,
    0x31, 0xca, 0x8d, 0x42, 0x14, 0xa2, 0xec, 0x5b, 0x3f, 0x39, 0x0c, 0xe3, 0xcc, 0xb0, 0x83, 0x06, 0x0f, 0x37, 0x30,
    0x64, 0xe8, 0x30, 0xb3, 0xec, 0xa2, 0xc5, 0xcb, 0x2d, 0x2c, 0x59, 0xba, 0x0f, 0xc4, 0x0a, 0x09, 0x8b, 0x13, 0x88,
    0x88, 0xea, 0x81, 0x59, 0x23, 0x63, 0x73, 0x06, 0x13, 0x53, 0x3f, 0x38, 0xf6, 0xd0, 0xe1, 0xe3, 0x0e, 0x8e, 0x1c,
    0xbd, 0x07, 0xff, 0xec, 0x1b, 0x78, 0xd5, 0x17, 0xfe, 0x17, 0xe8, 0x7b, 0x62, 0xc2, 0x06, 0x05, 0x87, 0xcb, 0x1f,
    0x27, 0x34, 0x0f, 0xca, 0x16, 0x15, 0x97, 0xeb, 0x5f, 0x4e, 0x69, 0xf9, 0x00, 0xde, 0xa8, 0x60, 0x01, 0xb4, 0x9b,
    0xb4, 0x6d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};

// The array's size must equal the number of entries: more initializers fail to compile. Lookups
// compare method and route byte for byte, so case and a trailing slash matter.
constexpr std::array<DefaultRoute, 25> kRoutes{{
    {"POST", "/Auth/GenerateOnboardingSessionToken", TokenRule::none, ReplyKind::onboardingToken},
    {"POST", "/Auth/GenerateAuthRequestSessionToken", TokenRule::none, ReplyKind::authenticationToken},
    {"POST", "/Auth/GenerateUpdateRequestSessionToken", TokenRule::none, ReplyKind::updateToken},
    {"POST", "/Auth/GenerateForgetSessionTokenForOrganization", TokenRule::none, ReplyKind::forgetToken},
    {"POST", "/Auth/GenerateSignContractRequestSessionToken", TokenRule::none, ReplyKind::signContractToken},
    // The step-change log is sent with an empty token.
    {"POST", "/Auth/LogPayload", TokenRule::emptyOrSessionToken, ReplyKind::emptyRecord},
    {"GET", "/Configuration/GetStepsConfiguration", TokenRule::sessionToken, ReplyKind::stepsConfiguration},
    {"GET", "/LevelOfTrust/GetCurrentSessionLevelOfTrustSteps", TokenRule::sessionToken, ReplyKind::levelOfTrustSteps},
    {"POST", "/SignContractRequest/Initialize", TokenRule::sessionToken, ReplyKind::emptyRecord},
    {"POST", "/onboarding/Request/InitializeRequest", TokenRule::sessionToken, ReplyKind::initializeRequest},
    {"POST", "/authentication/AuthenticationRequest/InitializeRequest", TokenRule::sessionToken,
     ReplyKind::emptyRecord},
    // The authentication checks: every one passes.
    {"POST", "/authentication/PasswordAuthentication/VerifyPassword", TokenRule::sessionToken, ReplyKind::emptyRecord},
    {"POST", "/authentication/PhoneOtpAuthentication/VerifyPhoneOtp", TokenRule::sessionToken, ReplyKind::emptyRecord},
    {"POST", "/authentication/EmailOtpAuthentication/VerifyEmailOtp", TokenRule::sessionToken, ReplyKind::emptyRecord},
    {"POST", "/authentication/CheckLocationWithRange/CheckLocationInfo", TokenRule::sessionToken,
     ReplyKind::emptyRecord},
    {"POST", "/authentication/CheckSecurityQuestions/Validate", TokenRule::sessionToken, ReplyKind::emptyRecord},
    {"POST", "/authentication/UserFaceAuthentication/CheckUserFace", TokenRule::sessionToken, ReplyKind::emptyRecord},
    {"POST", "/authentication/CheckDevice/CheckDeviceInfo", TokenRule::sessionToken, ReplyKind::emptyRecord},
    {"GET", "/authentication/EmailOtpAuthentication/SendEmailOtp", TokenRule::sessionToken, ReplyKind::emptyRecord},
    {"GET", "/authentication/PhoneOtpAuthentication/SendPhoneOtp", TokenRule::sessionToken, ReplyKind::emptyRecord},
    {"GET", "/authentication/CheckSecurityQuestions/GetRandomQuestion", TokenRule::sessionToken,
     ReplyKind::securityQuestion},
    {"POST", "/authentication/NationalIdAndPassportExpiration/CheckNationIDAndPassportInfo", TokenRule::sessionToken,
     ReplyKind::emptyRecord},
    {"GET", "/onboarding/Request/GetCurrentStep", TokenRule::sessionToken, ReplyKind::currentStep},
    {"GET", "/Applicant/GetApplicantId", TokenRule::sessionToken, ReplyKind::applicantId},
    {"GET", kNationalIdPhotoRoute, TokenRule::sessionToken, ReplyKind::nationalIdPhoto},
}};

// One hour from now in UTC, as "YYYY-MM-DDTHH:MM:SSZ": 20 characters and the terminator, well
// inside the 32-byte buffer. gmtime_r is the POSIX reentrant form, so calls on several threads do
// not share a static tm.
std::string expirationDate() {
  std::time_t later = std::time(nullptr) + 3600;
  std::tm utc{};
  gmtime_r(&later, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// Only jsonBody is set; the other reply fields keep ScriptedReply's defaults.
ScriptedReply jsonReply(const nlohmann::json& body) {
  ScriptedReply reply;
  reply.jsonBody = body.dump();
  return reply;
}

// The token counter is shared by every mode. An onboarding token and then an authentication token
// come out as "gw-onboarding-1" and "gw-authentication-2". The counter is bumped before use, so
// the first token is numbered 1.
ScriptedReply tokenReply(std::string_view mode, DefaultCounters& counters) {
  std::string token = "gw-" + std::string(mode) + "-" + std::to_string(++counters.tokens);
  return jsonReply({{"token", token}, {"expirationDate", expirationDate()}});
}

}  // namespace

// Returns the first entry whose route and method both match exactly, or nullptr.
const DefaultRoute* findDefaultRoute(std::string_view method, std::string_view route) {
  for (const auto& entry : kRoutes) {
    if (entry.route == route && entry.method == method) return &entry;
  }
  return nullptr;
}

// Ignores the method and returns the first entry with that route. A null from findDefaultRoute()
// with a non-null result here means the route is known under another method.
const DefaultRoute* findRouteAnyMethod(std::string_view route) {
  for (const auto& entry : kRoutes) {
    if (entry.route == route) return &entry;
  }
  return nullptr;
}

// Every ReplyKind has its own case. Token kinds differ only in the mode word put into the token.
ScriptedReply defaultReply(ReplyKind kind, DefaultCounters& counters) {
  switch (kind) {
    case ReplyKind::onboardingToken:
      return tokenReply("onboarding", counters);
    case ReplyKind::authenticationToken:
      return tokenReply("authentication", counters);
    case ReplyKind::updateToken:
      return tokenReply("update", counters);
    case ReplyKind::forgetToken:
      return tokenReply("forget", counters);
    case ReplyKind::signContractToken:
      return tokenReply("sign-contract", counters);
    case ReplyKind::emptyRecord:
      return jsonReply(nlohmann::json::object());
    case ReplyKind::stepsConfiguration:
      // With no configured steps, onboarding goes straight to the current-step question.
      return jsonReply(defaultOnboardingSteps());
    case ReplyKind::levelOfTrustSteps:
      return jsonReply(defaultLevelOfTrustSteps());
    case ReplyKind::initializeRequest:
      // Request ids count separately from tokens, so the first request is "gw-request-1" however
      // many tokens were handed out.
      return jsonReply({{"requestId", "gw-request-" + std::to_string(++counters.requests)}});
    case ReplyKind::currentStep:
      // Status 3 with no step to go to: the registration is complete.
      return jsonReply({{"currentStepSettings", nullptr}, {"nextStepSettings", nullptr}, {"status", 3}});
    case ReplyKind::applicantId:
      return jsonReply({{"value", std::string(kDefaultApplicantId)}});
    case ReplyKind::securityQuestion:
      return jsonReply({{"id", 1}, {"question", "What was the name of your first school?"}});
    // The reply carries the table's bytes as rawBody rather than JSON. sizeof counts exactly the
    // listed bytes, because a brace-initialized unsigned char array gets no terminator.
    case ReplyKind::nationalIdPhoto: {
      ScriptedReply reply;
      reply.rawBody = std::string(reinterpret_cast<const char*>(kNationalIdPhoto), sizeof kNationalIdPhoto);
      reply.contentType = "image/png";
      return reply;
    }
  }
  // Reached only for a value outside the enumerators, for example one made by a cast. It answers
  // with an empty JSON object, like emptyRecord.
  return jsonReply(nlohmann::json::object());
}

}  // namespace talvex::gateway::internal
