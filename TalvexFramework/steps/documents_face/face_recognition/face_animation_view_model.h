// The face result's view model: confirms a matched face with the gateway and then tells the
// screen to hand over to the onboarding step engine.
//
//   model->transform(input.eraseToAnyPublisher(), cancellables)   // FaceAnimationOutput on success
//   input.send(FaceAnimationInput{FaceAnimationViewModel::ApproveImage{}});
//
// Thread contract: inputs arrive on the main queue; the approval's reply is handled on the URL
// session's queue, where isLoading, error and the output are sent (the output before isLoading
// false). An approval sent while one is running is ignored.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_ANIMATION_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_ANIMATION_VIEW_MODEL_H_

#include <memory>
#include <optional>
#include <variant>

#include "TalvexFramework/core/state/customer_data_model.h"
#include "TalvexFramework/core/state/customer_shared_data.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"

namespace talvex {

class AppConfigurationsViewModel;
class ApproveFaceImageUseCase;

struct FaceAnimationInputCases {
  struct ApproveImage {};
  struct ImageApprovedSuccessfully {};
};
using FaceAnimationInput = std::variant<FaceAnimationInputCases::ApproveImage>;
using FaceAnimationOutput = std::variant<FaceAnimationInputCases::ImageApprovedSuccessfully>;

class FaceAnimationViewModel final
    : public RequestStateViewModel,
      public InputOutputViewModel<FaceAnimationViewModel, FaceAnimationInput, FaceAnimationOutput> {
 public:
  using ApproveImage = FaceAnimationInputCases::ApproveImage;
  using ImageApprovedSuccessfully = FaceAnimationInputCases::ImageApprovedSuccessfully;

  FaceAnimationViewModel(std::optional<TalvexErrorSubject> error, std::optional<LoadingSubject> isLoading,
                         std::shared_ptr<ApproveFaceImageUseCase> approveFaceImageUseCase,
                         std::shared_ptr<CustomerSharedData> customerSharedData,
                         std::shared_ptr<AppConfigurationsViewModel> configurationViewModel);

  const std::shared_ptr<ApproveFaceImageUseCase>& approveFaceImageUseCase() const { return approveFaceImageUseCase_; }
  const std::shared_ptr<CustomerSharedData>& customerSharedData() const { return customerSharedData_; }
  // The shared step engine at construction time.
  const std::shared_ptr<AppConfigurationsViewModel>& configurationViewModel() const { return configurationViewModel_; }
  // Absent; not read.
  const std::shared_ptr<const CustomerDataModel>& customerData() const { return customerData_; }

  // Sends one approval (true on isLoading first); its value publishes imageApprovedSuccessfully,
  // its end sends false on isLoading and any failure on `error`. Nothing while one is in flight.
  void approve();

 protected:
  void handle(const FaceAnimationInput& input) override;

 private:
  const std::shared_ptr<ApproveFaceImageUseCase> approveFaceImageUseCase_;
  const std::shared_ptr<CustomerSharedData> customerSharedData_;
  const std::shared_ptr<const CustomerDataModel> customerData_;
  const std::shared_ptr<AppConfigurationsViewModel> configurationViewModel_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_FACE_ANIMATION_VIEW_MODEL_H_
