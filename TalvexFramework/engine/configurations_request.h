// The step engine's one server call: GET "/onboarding/Request/GetCurrentStep", which tells where
// the onboarding request stands, sent with the session token. No query, no body.
// Thread contract: an immutable value; safe to share and read from any thread.
#ifndef TALVEXFRAMEWORK_ENGINE_CONFIGURATIONS_REQUEST_H_
#define TALVEXFRAMEWORK_ENGINE_CONFIGURATIONS_REQUEST_H_

#include <string>
#include <variant>

#include "TalvexFramework/networking/request/request_protocol.h"

namespace talvex {

class ConfigurationsRequest final : public RequestProtocol {
 public:
  static ConfigurationsRequest getCurrentStep() { return ConfigurationsRequest(); }

  std::string path() const override { return "/onboarding/Request/GetCurrentStep"; }
  bool isPost() const override { return false; }
  RequestParameters parameters() const override { return std::monostate{}; }

 private:
  ConfigurationsRequest() = default;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_ENGINE_CONFIGURATIONS_REQUEST_H_
