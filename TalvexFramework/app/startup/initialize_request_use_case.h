// Opens the onboarding request on the server (POST "/onboarding/Request/InitializeRequest") with
// what the framework says about the device, through the tutorial's repository. The registry holds
// it under "InitializeRequestUseCase"; the tutorial and the start-up sequence run it.
//
//   useCase->execute({.deviceModel = UIDeviceModel::modelName(), .manufacturerName = "Apple", .imei = id})
//
// Thread contract: execute() may be called from any thread; the reply arrives on the URL
// session's queue.
#ifndef TALVEXFRAMEWORK_APP_STARTUP_INITIALIZE_REQUEST_USE_CASE_H_
#define TALVEXFRAMEWORK_APP_STARTUP_INITIALIZE_REQUEST_USE_CASE_H_

#include <memory>
#include <string>

#include "TalvexFramework/core/use_case.h"
#include "TalvexFramework/networking/startup/splash_response_models.h"

namespace talvex {

class TutorialRepo;

struct InitializeRequestUseCaseParams {
  std::string deviceModel;
  std::string manufacturerName;
  std::string imei;
};

class InitializeRequestUseCase final
    : public RepositoryUseCase<TutorialRepo, InitializeRequestUseCaseParams, InitializeRequestResponseModel> {
 public:
  using RepositoryUseCase::RepositoryUseCase;

  // The body carries the parameters and the framework's "SDK_VERSION" with platform "iOS".
  platform::reactive::AnyPublisher<InitializeRequestResponseModel> execute(
      const InitializeRequestUseCaseParams& params) override;

  const std::shared_ptr<TutorialRepo>& tutorialRepo() const { return repository_; }
};

// The parameters every initialize call of the framework sends: the device's marketing name,
// "Apple", and the vendor identifier's text (the empty text when the device gives none).
InitializeRequestUseCaseParams deviceInitializeRequestParams();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_APP_STARTUP_INITIALIZE_REQUEST_USE_CASE_H_
