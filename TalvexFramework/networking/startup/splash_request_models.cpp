/*
 * Turns the start-up request models into body parameter maps, and reads the SDK version for
 * SDKInfoModel. Absent optionals are handled per model: requestId becomes the empty text, while
 * updateSteps and contractParams simply leave their key out.
 */
#include "TalvexFramework/networking/startup/splash_request_models.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"

namespace talvex {

Parameters GenerateTokenRequestModel::parameters() const {
  return {{"tenantId", tenantId},
          {"tenantSecret", tenantSecret},
          {"deviceId", deviceId},
          {"correlationId", correlationId},
          {"requestId", requestId.value_or("")}};
}

Parameters GenerateUpdateTokenRequestModel::parameters() const {
  Parameters body{{"tenantId", tenantId}, {"tenantSecret", tenantSecret}, {"applicantId", applicantId}};
  if (updateSteps) {
    ParameterValue::Array steps;
    // Each update type becomes its raw value, in the same order. Two steps give a two-element
    // array.
    for (TalvexUpdateTypes step : *updateSteps) steps.emplace_back(rawValue(step));
    body.emplace("updateSteps", std::move(steps));
  }
  return body;
}

Parameters GenerateForgetTokenRequestModel::parameters() const {
  return {{"tenantId", tenantId}, {"tenantSecret", tenantSecret}};
}

Parameters GenerateSignContractTokenRequestModel::parameters() const {
  // Key casing differs from the other models: all keys are capitalised except
  // "signContractApproach". The map is sent with the keys as written here.
  Parameters body{{"TenantId", tenantId},
                  {"TenantSecret", tenantSecret},
                  {"ApplicantId", applicantId},
                  {"SignContractMode", signContractMode},
                  {"signContractApproach", signContractApproach},
                  {"ContractTemplateId", contractTemplateId}};
  if (contractParams) body.emplace("ContractParams", *contractParams);
  return body;
}

SDKInfoModel SDKInfoModel::fromFrameworkBundle() {
  std::string version;
  if (auto bundle = frameworkBundle()) version = bundle->object("SDK_VERSION").value_or("");
  return {version, "iOS"};
}

// "mobilePayload" is a nested Parameters map, so the body holds one object inside it.
Parameters InitializeRequestRequestModel::parameters() const {
  return {{"deviceModel", deviceModel},
          {"imei", imei},
          {"manufacturerName", manufacturerName},
          {"mobilePayload", Parameters{{"platform", sdkInfo.platform}, {"sdkVersion", sdkInfo.sdkVersion}}}};
}

}  // namespace talvex
