/*
 * Maps each case of the request variant to the wire details: path, method, body parameters,
 * authorization and multipart. The factories wrap a request model in the Case variant through the
 * private constructor. Every query after that is a std::visit over the stored case, or a test of
 * its alternative or index.
 */
#include "TalvexFramework/networking/startup/splash_request.h"

#include "TalvexFramework/core/helpers/overloaded.h"

namespace talvex {

// Each factory moves its model into the Case variant that the queries below read.
SplashRequest SplashRequest::generateOnboardingToken(GenerateTokenRequestModel m) {
  return SplashRequest(std::move(m));
}
SplashRequest SplashRequest::generateAuthenticationSessionToken(GenerateAuthenticationSessionTokenRequestModel m) {
  return SplashRequest(std::move(m));
}
SplashRequest SplashRequest::generateUpdateSessionToken(GenerateUpdateTokenRequestModel m) {
  return SplashRequest(std::move(m));
}
SplashRequest SplashRequest::generateForgetSessionToken(GenerateForgetTokenRequestModel m) {
  return SplashRequest(std::move(m));
}
SplashRequest SplashRequest::generateSignContarctSessionToken(GenerateSignContractTokenRequestModel m) {
  return SplashRequest(std::move(m));
}
SplashRequest SplashRequest::logPayload(std::string payload) { return SplashRequest(LogPayload{std::move(payload)}); }
// The bodyless models are empty records, so they are passed on as they are.
SplashRequest SplashRequest::getConfigurations(GetConfigurationsRequestModel m) { return SplashRequest(m); }
SplashRequest SplashRequest::getAuthenticationConfigurations(GetAuthenticationConfigurationsRequestModel m) {
  return SplashRequest(m);
}
SplashRequest SplashRequest::intializeSignContarctSession(InitializeSignContarctSessionRequestModel m) {
  return SplashRequest(m);
}

std::string SplashRequest::path() const {
  // Overloaded has one non-generic lambda per alternative, so a case added to Case without a path
  // here fails to compile. Each literal converts to the returned std::string.
  return std::visit(
      Overloaded{
          [](const GenerateTokenRequestModel&) { return "/Auth/GenerateOnboardingSessionToken"; },
          [](const GenerateAuthenticationSessionTokenRequestModel&) { return "/Auth/GenerateAuthRequestSessionToken"; },
          [](const GenerateUpdateTokenRequestModel&) { return "/Auth/GenerateUpdateRequestSessionToken"; },
          [](const GenerateForgetTokenRequestModel&) { return "/Auth/GenerateForgetSessionTokenForOrganization"; },
          [](const GenerateSignContractTokenRequestModel&) { return "/Auth/GenerateSignContractRequestSessionToken"; },
          [](const LogPayload&) { return "/Auth/LogPayload"; },
          [](const GetConfigurationsRequestModel&) { return "/Configuration/GetStepsConfiguration"; },
          [](const GetAuthenticationConfigurationsRequestModel&) {
            return "/LevelOfTrust/GetCurrentSessionLevelOfTrustSteps";
          },
          [](const InitializeSignContarctSessionRequestModel&) { return "/SignContractRequest/Initialize"; },
      },
      case_);
}

bool SplashRequest::isPost() const {
  // Only the two configuration reads are GET. Every other case is POST, including the bodyless
  // Initialize case.
  return !std::holds_alternative<GetConfigurationsRequestModel>(case_) &&
         !std::holds_alternative<GetAuthenticationConfigurationsRequestModel>(case_);
}

RequestParameters SplashRequest::parameters() const {
  // The non-template lambdas win for their own types, so the generic one catches only the three
  // bodyless cases and returns monostate, meaning no body.
  return std::visit(
      Overloaded{
          [](const GenerateTokenRequestModel& m) -> RequestParameters { return m.parameters(); },
          [](const GenerateAuthenticationSessionTokenRequestModel& m) -> RequestParameters {
            // This model has no parameters() of its own, so its four keys are assembled here.
            return Parameters{{"tenantId", m.tenantId},
                              {"tenantSecret", m.tenantSecret},
                              {"applicantId", m.applicantId},
                              {"levelOfTrutToken", m.levelOfTrustId}};
          },
          [](const GenerateUpdateTokenRequestModel& m) -> RequestParameters { return m.parameters(); },
          [](const GenerateForgetTokenRequestModel& m) -> RequestParameters { return m.parameters(); },
          [](const GenerateSignContractTokenRequestModel& m) -> RequestParameters { return m.parameters(); },
          [](const LogPayload& m) -> RequestParameters { return Parameters{{"payload", m.payload}}; },
          [](const auto&) -> RequestParameters { return std::monostate{}; },
      },
      case_);
}

// Depends on the declared order of Case: indices 0 to 4 are the five session-token calls, which
// get no Authorization, and LogPayload at 5 and everything after it do. Reordering or inserting
// alternatives changes this with no compile error.
bool SplashRequest::needsAuthorization() const { return case_.index() >= 5; }

bool SplashRequest::isMultipart() const { return std::holds_alternative<GenerateSignContractTokenRequestModel>(case_); }

}  // namespace talvex
