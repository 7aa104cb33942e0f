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
  steps.push_back(step(3, "Phone OTP"));
  steps.push_back(step(4, "Email OTP"));
  // Password, security questions, location.
  // Terms, compliance checks, electronic signature.
  return steps;
}

json defaultLevelOfTrustSteps() {
  json steps = json::array();
  // Authentication checks.
  return steps;
}

}  // namespace talvex::gateway
