// The view model of the forget flow's steps list: asks the server which steps the applicant may
// take and publishes the cards to show.
//
// Thread contract: inputs on the main queue; outputs, loading and errors are sent on the URL
// session's queue. forgetSteps() may be read from any thread.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_FEATURE_STEPS_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_FEATURE_STEPS_VIEW_MODEL_H_

#include <memory>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

#include "TalvexFramework/flows/authentication_forget/forget_request_models.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"

namespace talvex {

class GetForgetConfigurationsUseCase;

struct ForgetStepsInput {
  struct GetSteps {};
  using Type = std::variant<GetSteps>;
};
struct ForgetStepsOutput {
  struct StepsFetched {
    std::vector<ForgetStepModel> steps;
  };
  using Type = std::variant<StepsFetched>;
};

// getSteps: the server's steps in order without those of no known kind, and a device step at the
// end when the server gave none.
class ForgetFeatureStepsViewModel final
    : public RequestStateViewModel,
      public InputOutputViewModel<ForgetFeatureStepsViewModel, ForgetStepsInput::Type, ForgetStepsOutput::Type> {
 public:
  explicit ForgetFeatureStepsViewModel(std::shared_ptr<GetForgetConfigurationsUseCase> getForgetConfigurationsUseCase)
      : getForgetConfigurationsUseCase_(std::move(getForgetConfigurationsUseCase)) {}

  // The cards shown, in order; none before the first reply.
  std::optional<std::vector<ForgetStepModel>> forgetSteps() const;
  // The list getSteps makes of a reply.
  static std::vector<ForgetStepModel> shownSteps(const std::vector<ForgetStepModel>& reply);

 protected:
  void handle(const ForgetStepsInput::Type& input) override;

 private:
  const std::shared_ptr<GetForgetConfigurationsUseCase> getForgetConfigurationsUseCase_;
  mutable std::mutex stepsMutex_;
  std::optional<std::vector<ForgetStepModel>> forgetSteps_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_FEATURE_STEPS_VIEW_MODEL_H_
