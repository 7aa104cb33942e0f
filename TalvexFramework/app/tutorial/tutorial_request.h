// The tutorial's one server call: POST "/onboarding/Request/InitializeRequest", which opens the
// onboarding request, with the session token and the initialize record's body map.
// Thread contract: an immutable value; safe to share and read from any thread.
#ifndef TALVEXFRAMEWORK_APP_TUTORIAL_TUTORIAL_REQUEST_H_
#define TALVEXFRAMEWORK_APP_TUTORIAL_TUTORIAL_REQUEST_H_

#include <string>

#include "TalvexFramework/networking/request/request_protocol.h"
#include "TalvexFramework/networking/startup/splash_request_models.h"

namespace talvex {

class TutorialRequest final : public RequestProtocol {
 public:
  static TutorialRequest initializeRequest(InitializeRequestRequestModel requestModel) {
    return TutorialRequest(std::move(requestModel));
  }

  const InitializeRequestRequestModel& requestModel() const { return requestModel_; }

  std::string path() const override { return "/onboarding/Request/InitializeRequest"; }
  bool isPost() const override { return true; }
  RequestParameters parameters() const override { return requestModel_.parameters(); }

 private:
  explicit TutorialRequest(InitializeRequestRequestModel requestModel) : requestModel_(std::move(requestModel)) {}

  InitializeRequestRequestModel requestModel_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_APP_TUTORIAL_TUTORIAL_REQUEST_H_
