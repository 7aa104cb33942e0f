// The request-model records of the start-up calls. Plain values; each gives its body map with
// parameters() where the call has a body of its own.
#ifndef TALVEXFRAMEWORK_NETWORKING_STARTUP_SPLASH_REQUEST_MODELS_H_
#define TALVEXFRAMEWORK_NETWORKING_STARTUP_SPLASH_REQUEST_MODELS_H_

#include <optional>
#include <string>
#include <vector>

#include "TalvexFramework/core/config/talvex_update_types.h"
#include "TalvexFramework/networking/request/parameter_value.h"

namespace talvex {

// The onboarding session-token call.
struct GenerateTokenRequestModel {
  std::string tenantId;
  std::string tenantSecret;
  std::string deviceId;
  std::string correlationId;
  std::optional<std::string> requestId = std::nullopt;

  // Always five texts: "tenantId", "tenantSecret", "deviceId", "correlationId", and "requestId"
  // (the empty text when absent).
  Parameters parameters() const;
};

// The authentication session-token call; SplashRequest builds its body.
struct GenerateAuthenticationSessionTokenRequestModel {
  std::string tenantId;
  std::string tenantSecret;
  std::string applicantId;
  std::string levelOfTrustId;
};

// The update session-token call.
struct GenerateUpdateTokenRequestModel {
  std::string tenantId;
  std::string tenantSecret;
  std::string applicantId;
  std::optional<std::vector<TalvexUpdateTypes>> updateSteps = std::nullopt;

  // "tenantId", "tenantSecret", "applicantId", and, only when updateSteps is present, "updateSteps"
  // as the list of the entries' raw values in order (an empty list stays an empty list).
  Parameters parameters() const;
};

// The forget flow's session-token call.
struct GenerateForgetTokenRequestModel {
  std::string tenantId;
  std::string tenantSecret;

  // "tenantId", "tenantSecret".
  Parameters parameters() const;
};

// The sign-contract session-token call, sent as a multipart form.
struct GenerateSignContractTokenRequestModel {
  std::string tenantId;
  std::string tenantSecret;
  std::string applicantId;
  std::string signContractMode;
  std::string signContractApproach;
  std::string contractTemplateId;
  std::optional<std::string> contractParams = std::nullopt;

  // "TenantId", "TenantSecret", "ApplicantId", "SignContractMode", "signContractApproach",
  // "ContractTemplateId", and "ContractParams" only when present; all texts.
  Parameters parameters() const;
};

// Records of the calls without body.
struct GetConfigurationsRequestModel {};
struct GetAuthenticationConfigurationsRequestModel {};
struct InitializeSignContarctSessionRequestModel {};

// What the framework tells the server about itself in the initialize call.
struct SDKInfoModel {
  std::string sdkVersion;
  std::string platform;

  // "SDK_VERSION" of the framework bundle's settings (the empty text when there is none) and "iOS".
  static SDKInfoModel fromFrameworkBundle();
};

// The onboarding initialize call (sent through the tutorial's request description).
struct InitializeRequestRequestModel {
  std::string deviceModel;
  std::string manufacturerName;
  std::string imei;
  SDKInfoModel sdkInfo;

  // {"deviceModel", "imei", "manufacturerName", "mobilePayload": {"platform", "sdkVersion"}}.
  Parameters parameters() const;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_STARTUP_SPLASH_REQUEST_MODELS_H_
