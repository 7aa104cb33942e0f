#include "TalvexFramework/flows/authentication_forget/authentication_configurations_view_model.h"

#include "TalvexFramework/core/fatal_error.h"

// Placeholder until the engine's moves land: the accessors work, a move stops the process.
namespace talvex {

std::vector<AuthenticationStepModel> AuthenticationConfigurationsViewModel::configurationSteps() const {
  std::lock_guard lock(mutex_);
  return configurationSteps_;
}
void AuthenticationConfigurationsViewModel::setConfigurationSteps(std::vector<AuthenticationStepModel> steps) {
  std::lock_guard lock(mutex_);
  configurationSteps_ = std::move(steps);
}
std::vector<AuthenticationStepModel> AuthenticationConfigurationsViewModel::dynamicSteps() const {
  std::lock_guard lock(mutex_);
  return dynamicSteps_;
}
void AuthenticationConfigurationsViewModel::setDynamicSteps(std::vector<AuthenticationStepModel> steps) {
  std::lock_guard lock(mutex_);
  dynamicSteps_ = std::move(steps);
}
bool AuthenticationConfigurationsViewModel::navigateToNextStep(const std::shared_ptr<platform::ui::UIViewController>&) {
  fatalError("engine not built");
}

}  // namespace talvex
