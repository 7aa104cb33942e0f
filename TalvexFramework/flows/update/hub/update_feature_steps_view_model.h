// The update hub's view model: loads the list of items the applicant may update (the device item
// is always on it), and for a picked item opens the update request and asks which verification
// method guards it.
//
//   model->transform(input.eraseToAnyPublisher(), cancellables).sink(...);
//   input.send(UpdateFeatureStepsInput::GetSteps{});
//   input.send(UpdateFeatureStepsInput::GetAuthenticationType{TalvexUpdateTypes::phone});
//
// Thread contract: inputs on the main queue; replies are handled on the URL session's queue, where
// isLoading, error and the outputs are sent. updateSteps() and selectedType() may be read from any
// thread.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_FEATURE_STEPS_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_FEATURE_STEPS_VIEW_MODEL_H_

#include <memory>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

#include "TalvexFramework/flows/update/hub/update_step_kinds.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"

namespace talvex {

class GetUpdateConfigurationsUseCase;
class InitializeUpdateRequestUseCase;
class GetUpdateAuthenticationTypeUseCase;

struct UpdateFeatureStepsInput {
  struct GetAuthenticationType {
    TalvexUpdateTypes stepType;
    bool operator==(const GetAuthenticationType&) const = default;
  };
  struct GetSteps {
    bool operator==(const GetSteps&) const = default;
  };
  using Case = std::variant<GetAuthenticationType, GetSteps>;
};

struct UpdateFeatureStepsOutput {
  struct StepsFetched {
    std::vector<UpdateStepModel> steps;
    bool operator==(const StepsFetched&) const = default;
  };
  struct AuthenticationTypeFetched {
    UpdateAuthenticationType type;
    bool operator==(const AuthenticationTypeFetched&) const = default;
  };
  // The list could not be loaded (its failure went to `error` first); the hub offers retry and exit.
  struct StepsFailed {
    std::shared_ptr<const TalvexError> failure;
    bool operator==(const StepsFailed&) const = default;
  };
  using Case = std::variant<StepsFetched, AuthenticationTypeFetched, StepsFailed>;
};

class UpdateFeatureStepsViewModel final
    : public RequestStateViewModel,
      public InputOutputViewModel<UpdateFeatureStepsViewModel, UpdateFeatureStepsInput::Case,
                                  UpdateFeatureStepsOutput::Case> {
 public:
  using Input = UpdateFeatureStepsInput::Case;
  using Output = UpdateFeatureStepsOutput::Case;

  UpdateFeatureStepsViewModel(std::shared_ptr<GetUpdateConfigurationsUseCase> getUpdateConfigurationsUseCase,
                              std::shared_ptr<InitializeUpdateRequestUseCase> initializeUpdateRequestUseCase,
                              std::shared_ptr<GetUpdateAuthenticationTypeUseCase> getUpdateAuthenticationTypeUseCase);

  // The last list received (absent until one arrives).
  std::optional<std::vector<UpdateStepModel>> updateSteps() const;
  // The last item picked.
  std::optional<TalvexUpdateTypes> selectedType() const;

 protected:
  void handle(const Input& input) override;

 private:
  void getSteps();
  void initializeUpdateRequest();
  void getUpdateAuthenticationType();

  const std::shared_ptr<GetUpdateConfigurationsUseCase> getUpdateConfigurationsUseCase_;
  const std::shared_ptr<InitializeUpdateRequestUseCase> initializeUpdateRequestUseCase_;
  const std::shared_ptr<GetUpdateAuthenticationTypeUseCase> getUpdateAuthenticationTypeUseCase_;
  mutable std::mutex stateMutex_;
  std::optional<std::vector<UpdateStepModel>> updateSteps_;
  std::optional<TalvexUpdateTypes> selectedType_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_FEATURE_STEPS_VIEW_MODEL_H_
