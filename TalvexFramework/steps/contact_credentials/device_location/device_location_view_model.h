// The location step's view model: asks the shared location provider for one position per
// request, keeps the last good one, and sends it to the gateway.
//
//   viewModel->transform(input.eraseToAnyPublisher(), cancellables);
//   input.send(DeviceLocationViewModel::GetDeviceId{});          // -> DeviceIdFetched or FetchingFailed
//   input.send(DeviceLocationViewModel::SubmitDeviceLocation{}); // -> LocationSentSuccessfully
//
// A request acts on the first record the provider sends for it; a tap while a position or the
// submission is on its way does nothing. A failed submission is published on `error`.
// Thread contract: inputs and provider records on the main queue; replies arrive on the URL
// session's queue, where the outputs, the loading flag and the failures are sent.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_DEVICE_LOCATION_DEVICE_LOCATION_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_DEVICE_LOCATION_DEVICE_LOCATION_VIEW_MODEL_H_

#include <memory>
#include <optional>
#include <variant>

#include "TalvexFramework/steps/contact_credentials/device_location/location_use_cases.h"
#include "TalvexFramework/steps/contact_credentials/get_device_location_use_case.h"
#include "TalvexFramework/steps/contact_credentials/position_wait.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"

namespace talvex {

class AppConfigurationsViewModel;

struct DeviceLocationGetDeviceId {};
struct DeviceLocationSubmit {};
struct DeviceIdFetched {
  DeviceIdInfo info;
};
struct DeviceLocationFetchingFailed {
  std::shared_ptr<const DataProviderError> error;
};
struct LocationSentSuccessfully {};

class DeviceLocationViewModel final
    : public RequestStateViewModel,
      public InputOutputViewModel<
          DeviceLocationViewModel, std::variant<DeviceLocationGetDeviceId, DeviceLocationSubmit>,
          std::variant<DeviceIdFetched, DeviceLocationFetchingFailed, LocationSentSuccessfully>> {
 public:
  using GetDeviceId = DeviceLocationGetDeviceId;
  using SubmitDeviceLocation = DeviceLocationSubmit;
  using FetchingFailed = DeviceLocationFetchingFailed;
  using Input = std::variant<GetDeviceId, SubmitDeviceLocation>;
  using Output = std::variant<DeviceIdFetched, FetchingFailed, LocationSentSuccessfully>;

  // The call the position goes to: the onboarding step's, or the update flow's.
  using SendLocationCall = UseCase<SubmitLocationUseCaseParams, EmptyResponseModel>;

  DeviceLocationViewModel(std::shared_ptr<GetDeviceLocationUseCase> getDeviceIdLocationUseCase,
                          std::shared_ptr<SendLocationCall> sendLocationInfoUseCase,
                          std::shared_ptr<AppConfigurationsViewModel> configurationViewModel);

  const std::shared_ptr<AppConfigurationsViewModel>& configurationViewModel() const { return configurationViewModel_; }
  // The last position received (main queue).
  const std::optional<DeviceIdInfo>& deviceIdInfo() const { return deviceIdInfo_; }

 protected:
  void handle(const Input& input) override;

 private:
  void getDeviceId();
  void received(const DeviceIdInfo& info);
  void submitDeviceLocation();

  const std::shared_ptr<GetDeviceLocationUseCase> getDeviceIdLocationUseCase_;
  const std::shared_ptr<SendLocationCall> sendLocationInfoUseCase_;
  const std::shared_ptr<AppConfigurationsViewModel> configurationViewModel_;
  std::optional<DeviceIdInfo> deviceIdInfo_;
  // The request in flight is the position's while it waits (not the submission's).
  PositionWait position_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_DEVICE_LOCATION_DEVICE_LOCATION_VIEW_MODEL_H_
