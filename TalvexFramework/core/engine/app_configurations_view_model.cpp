/*
 * Holds the configuration steps, the dynamic steps, the current step id and the current screen,
 * all behind one mutex. The accessors copy values in and out under that lock. Every other member,
 * `shared()` included, calls `fatalError` and never returns a result.
 */
#include "TalvexFramework/core/engine/app_configurations_view_model.h"

#include "TalvexFramework/core/fatal_error.h"

// Placeholder until the engine's moves land: the accessors work, every move stops the process.
namespace talvex {

AppConfigurationsViewModel::AppConfigurationsViewModel(std::shared_ptr<GetCurrentStepUseCase> getCurrentStepUseCase,
                                                       std::shared_ptr<APIManagerProtocol> apiManager)
    : getCurrentStepUseCase_(std::move(getCurrentStepUseCase)), apiManager_(std::move(apiManager)) {}

// Returns a copy taken under the lock, so the caller can iterate it while another thread replaces
// the list.
std::vector<StepModel> AppConfigurationsViewModel::configurationSteps() const {
  std::lock_guard lock(mutex_);
  return configurationSteps_;
}
// Takes the list by value and moves it in, so a caller that moves its vector pays no copy.
void AppConfigurationsViewModel::setConfigurationSteps(std::vector<StepModel> steps) {
  std::lock_guard lock(mutex_);
  configurationSteps_ = std::move(steps);
}
std::vector<StepModel> AppConfigurationsViewModel::dynamicSteps() const {
  std::lock_guard lock(mutex_);
  return dynamicSteps_;
}
void AppConfigurationsViewModel::setDynamicSteps(std::vector<StepModel> steps) {
  std::lock_guard lock(mutex_);
  dynamicSteps_ = std::move(steps);
}
std::int64_t AppConfigurationsViewModel::currentStepId() const {
  std::lock_guard lock(mutex_);
  return currentStepId_;
}
// Copies the shared pointer under the lock, so the screen stays alive for the caller even if it is
// replaced.
AppConfigurationsViewModel::ScreenPtr AppConfigurationsViewModel::currentViewController() const {
  std::lock_guard lock(mutex_);
  return currentViewController_;
}

// Any path that reaches `shared()` stops the process, so no caller can obtain a shared instance
// here.
std::shared_ptr<AppConfigurationsViewModel> AppConfigurationsViewModel::shared() { fatalError("engine not built"); }
void AppConfigurationsViewModel::setShared(std::shared_ptr<AppConfigurationsViewModel>) { fatalError("engine not built"); }
void AppConfigurationsViewModel::navigateToNextStep(const ScreenPtr&) { fatalError("engine not built"); }
void AppConfigurationsViewModel::fetchCurrentStep(const ScreenPtr&) { fatalError("engine not built"); }
void AppConfigurationsViewModel::navigate(const StepModel&, const ScreenPtr&) { fatalError("engine not built"); }
void AppConfigurationsViewModel::syncWithCurrentStep(const GetCurrentStepResponseModel&,
                                                     const std::shared_ptr<BaseViewController>&) {
  fatalError("engine not built");
}
std::string AppConfigurationsViewModel::stepChangeLog(const std::string&) { fatalError("engine not built"); }

}  // namespace talvex
