// The steps the gateway's default scenario configures, in the order the applicant meets them.
// Each area adds its steps at its place in the list.
#include "gateway/routes/route_module.h"

namespace talvex::gateway {

using nlohmann::json;

namespace {

// One configured onboarding step; `settings` are the step's (id, name) settings.
[[maybe_unused]] json step(int id, std::string_view name, json settings = json::array()) {
  return json{
      {"registrationStepId", id}, {"registrationStepName", name}, {"organizationRegStepSettings", std::move(settings)}};
}

}  // namespace

json defaultOnboardingSteps() {
  json steps = json::array();
  // Identity documents and face: the applicant chooses the national ID or the passport, then
  // the face is matched against the document's photo.
  steps.push_back(step(
      1, "Personal Confirmation",
      json::array({{{"registrationStepSettingId", 6}, {"registrationStepSettingName", "National ID or passport"}}})));
  steps.push_back(step(2, "Smile Liveness"));
  // Phone and e-mail.
  steps.push_back(step(3, "Phone OTP"));
  steps.push_back(step(4, "Email OTP"));
  // Password, security questions, location.
  steps.push_back(step(8, "Password"));
  steps.push_back(step(7, "Security Questions"));
  steps.push_back(step(6, "Device Location"));
  // Terms, compliance checks, electronic signature.
  steps.push_back(step(10, "Terms and conditions"));
  steps.push_back(step(9, "AML check"));
  steps.push_back(step(13, "NTRA check"));
  steps.push_back(step(14, "CSO check"));
  steps.push_back(step(12, "Electronic signature"));
  return steps;
}

json defaultLevelOfTrustSteps() {
  json steps = json::array();
  // Authentication checks.
  for (int kind : {7, 6, 4, 3, 2, 5, 8, 1}) steps.push_back(json{{"authenticationStepId", kind}});
  return steps;
}

}  // namespace talvex::gateway
