// The start-up calls, and the step-change log, as request descriptions.
//
//   SplashRequest::generateOnboardingToken({.tenantId = ..., .tenantSecret = ..., ...})
//   SplashRequest::logPayload("step changed ...")
//
// The five session-token calls carry no "Authorization" header; the other cases do. Only the
// sign-contract session-token call is a multipart form.
//
// Thread contract: an immutable value; safe to share and read from any thread.
#ifndef TALVEXFRAMEWORK_NETWORKING_STARTUP_SPLASH_REQUEST_H_
#define TALVEXFRAMEWORK_NETWORKING_STARTUP_SPLASH_REQUEST_H_

#include <string>
#include <variant>

#include "TalvexFramework/networking/request/request_protocol.h"
#include "TalvexFramework/networking/startup/splash_request_models.h"

namespace talvex {

class SplashRequest final : public RequestProtocol {
 public:
  struct LogPayload {
    std::string payload;
  };
  // The cases, in declared order.
  using Case = std::variant<GenerateTokenRequestModel, GenerateAuthenticationSessionTokenRequestModel,
                            GenerateUpdateTokenRequestModel, GenerateForgetTokenRequestModel,
                            GenerateSignContractTokenRequestModel, LogPayload, GetConfigurationsRequestModel,
                            GetAuthenticationConfigurationsRequestModel, InitializeSignContarctSessionRequestModel>;

  // POST "/Auth/GenerateOnboardingSessionToken".
  static SplashRequest generateOnboardingToken(GenerateTokenRequestModel requestModel);
  // POST "/Auth/GenerateAuthRequestSessionToken"; the level of trust travels as "levelOfTrutToken".
  static SplashRequest generateAuthenticationSessionToken(GenerateAuthenticationSessionTokenRequestModel requestModel);
  // POST "/Auth/GenerateUpdateRequestSessionToken".
  static SplashRequest generateUpdateSessionToken(GenerateUpdateTokenRequestModel requestModel);
  // POST "/Auth/GenerateForgetSessionTokenForOrganization".
  static SplashRequest generateForgetSessionToken(GenerateForgetTokenRequestModel requestModel);
  // POST "/Auth/GenerateSignContractRequestSessionToken", multipart.
  static SplashRequest generateSignContarctSessionToken(GenerateSignContractTokenRequestModel requestModel);
  // POST "/Auth/LogPayload" with {"payload": text}.
  static SplashRequest logPayload(std::string payload);
  // GET "/Configuration/GetStepsConfiguration".
  static SplashRequest getConfigurations(GetConfigurationsRequestModel requestModel = {});
  // GET "/LevelOfTrust/GetCurrentSessionLevelOfTrustSteps".
  static SplashRequest getAuthenticationConfigurations(GetAuthenticationConfigurationsRequestModel requestModel = {});
  // POST "/SignContractRequest/Initialize" without body.
  static SplashRequest intializeSignContarctSession(InitializeSignContarctSessionRequestModel requestModel = {});

  const Case& value() const { return case_; }

  std::string path() const override;
  bool isPost() const override;
  RequestParameters parameters() const override;
  bool needsAuthorization() const override;
  bool isMultipart() const override;

 private:
  explicit SplashRequest(Case value) : case_(std::move(value)) {}

  Case case_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_STARTUP_SPLASH_REQUEST_H_
