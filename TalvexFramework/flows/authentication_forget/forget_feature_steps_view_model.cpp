/*
 * Fetches the forget configurations once per GetSteps and filters them through shownSteps. The
 * result is kept under a mutex for forgetSteps() and published as StepsFetched.
 */
#include "TalvexFramework/flows/authentication_forget/forget_feature_steps_view_model.h"

#include "TalvexFramework/flows/authentication_forget/forget_use_cases.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

std::optional<std::vector<ForgetStepModel>> ForgetFeatureStepsViewModel::forgetSteps() const {
  std::lock_guard lock(stepsMutex_);
  return forgetSteps_;
}

// Keeps the reply's order, drops steps with no kind and adds a device step at the end only if none
// came. For example, [A, no kind, B] gives [A, B, device], while [device, A] stays as it is.
std::vector<ForgetStepModel> ForgetFeatureStepsViewModel::shownSteps(const std::vector<ForgetStepModel>& reply) {
  std::vector<ForgetStepModel> steps;
  bool hasDevice = false;
  for (const auto& step : reply) {
    if (!step.updateStepId) continue;
    hasDevice = hasDevice || *step.updateStepId == TalvexForgetTypes::device;
    steps.push_back(step);
  }
  if (!hasDevice) steps.push_back({.updateStepId = TalvexForgetTypes::device, .lastUpdatedDate = std::nullopt});
  return steps;
}

void ForgetFeatureStepsViewModel::handle(const ForgetStepsInput::Type&) {
  if (!beginRequest()) return;
  std::weak_ptr<ForgetFeatureStepsViewModel> weak = weak_from_this();
  getForgetConfigurationsUseCase_->execute({})
      .sink([self = RequestHold(shared_from_this())](
                const platform::reactive::Completion& completion) { self->endRequest(completion); },
            [weak](const std::vector<ForgetStepModel>& reply) {
              auto self = weak.lock();
              if (!self) return;
              auto steps = shownSteps(reply);
              {
                // Stored before publishing, so a forgetSteps() read on any thread after
                // StepsFetched arrives sees the same list.
                std::lock_guard lock(self->stepsMutex_);
                self->forgetSteps_ = steps;
              }
              self->publish(ForgetStepsOutput::StepsFetched{std::move(steps)});
            })
      .store(cancellables_);
}

}  // namespace talvex
