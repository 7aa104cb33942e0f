// The steps the gateway's default scenario configures, in the order the applicant meets them.
// Each area adds its steps at its place in the list.
#include "gateway/routes/route_module.h"

namespace talvex::gateway {

using nlohmann::json;

namespace {

// One configured onboarding step; `settings` are the step's (id, name) settings.
[[maybe_unused]] json step(int id, std::string_view name, json settings = json::array()) {
  return json{{"registrationStepId", id},
              {"registrationStepName", name},
              {"organizationRegStepSettings", std::move(settings)}};
}

}  // namespace

json defaultOnboardingSteps() {
  json steps = json::array();
  // Identity documents and face.
  // Phone and e-mail.
  // Password, security questions, location.
  steps.push_back(step(8, "Password"));
  steps.push_back(step(7, "Security Questions"));
  steps.push_back(step(6, "Device Location"));
  // Terms, compliance checks, electronic signature.
  return steps;
}

json defaultLevelOfTrustSteps() {
  json steps = json::array();
  // Authentication checks.
  return steps;
}

}  // namespace talvex::gateway
