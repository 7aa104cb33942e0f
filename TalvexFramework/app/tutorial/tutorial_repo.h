// The tutorial's repository: opens the onboarding request on the server. The registry holds it
// under "TutorialRepo".
// Thread contract: may be called from any thread; replies arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_APP_TUTORIAL_TUTORIAL_REPO_H_
#define TALVEXFRAMEWORK_APP_TUTORIAL_TUTORIAL_REPO_H_

#include <memory>

#include "TalvexFramework/networking/startup/splash_request_models.h"
#include "TalvexFramework/networking/startup/splash_response_models.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

class RequestManagerProtocol;

class TutorialRepo {
 public:
  virtual ~TutorialRepo() = default;
  // Sends the initialize call with the stored session token; the reply must carry "requestId".
  virtual platform::reactive::AnyPublisher<InitializeRequestResponseModel> initializeRequest(
      const InitializeRequestRequestModel& requestModel) = 0;
};

class TutorialRepoImpl final : public TutorialRepo {
 public:
  explicit TutorialRepoImpl(std::shared_ptr<RequestManagerProtocol> requestManager)
      : requestManager_(std::move(requestManager)) {}

  platform::reactive::AnyPublisher<InitializeRequestResponseModel> initializeRequest(
      const InitializeRequestRequestModel& requestModel) override;

 private:
  const std::shared_ptr<RequestManagerProtocol> requestManager_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_APP_TUTORIAL_TUTORIAL_REPO_H_
