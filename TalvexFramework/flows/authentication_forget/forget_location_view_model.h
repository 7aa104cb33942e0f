// The view model of the forget flow's new-location screen: one position of the device from the
// shared location provider, shown and then sent as the applicant's new location.
//
// Each tap does one thing: "Get Location" while a position is being fetched, and "Continue" while
// the position is being sent, are ignored. The provider answers every request once (it ends a
// request that gets no answer with a failure record), and this view model listens to one request
// at a time, so no record is acted on twice.
//
// Thread contract: inputs, provider records and the stored position on the main queue; the
// submission's reply ends on the URL session's queue.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_LOCATION_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_LOCATION_VIEW_MODEL_H_

#include <memory>
#include <optional>
#include <variant>

#include "TalvexFramework/steps/contact_credentials/get_device_location_use_case.h"
#include "TalvexFramework/steps/contact_credentials/position_wait.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"
#include "platform/reactive/cancellable.h"

namespace talvex {

class SendForgetLocationInfoUseCase;

struct ForgetLocationInput {
  struct GetDeviceId {};
  struct SubmitDeviceLocation {};
  using Type = std::variant<GetDeviceId, SubmitDeviceLocation>;
};
struct ForgetLocationOutput {
  struct DeviceIdFetched {
    DeviceIdInfo info;
  };
  struct FetchingFailed {
    std::shared_ptr<const DataProviderError> error;
  };
  struct LocationSentSuccessfully {};
  using Type = std::variant<DeviceIdFetched, FetchingFailed, LocationSentSuccessfully>;
};

// getDeviceId: one record of the provider; a position is kept and shown (deviceIdFetched), a
// failure becomes fetchingFailed with a DataProviderError (the service's message, code 1).
// submitDeviceLocation: the kept position's two texts to the server; nothing without one. A
// refusal or a reply that does not decode is published on `error`.
class ForgetDeviceLocationViewModel final
    : public RequestStateViewModel,
      public InputOutputViewModel<ForgetDeviceLocationViewModel, ForgetLocationInput::Type,
                                  ForgetLocationOutput::Type> {
 public:
  ForgetDeviceLocationViewModel(std::shared_ptr<GetDeviceLocationUseCase> getDeviceIdLocationUseCase,
                                std::shared_ptr<SendForgetLocationInfoUseCase> sendForgetLocationInfoUseCase)
      : getDeviceIdLocationUseCase_(std::move(getDeviceIdLocationUseCase)),
        sendForgetLocationInfoUseCase_(std::move(sendForgetLocationInfoUseCase)) {}

  // The last position fetched (main queue).
  const std::optional<DeviceIdInfo>& deviceIdInfo() const { return deviceIdInfo_; }
  bool isLocating() const { return position_.isWaiting(); }

 protected:
  void handle(const ForgetLocationInput::Type& input) override;

 private:
  void getDeviceId();
  void submitDeviceLocation();
  void received(const DeviceIdInfo& info);

  const std::shared_ptr<GetDeviceLocationUseCase> getDeviceIdLocationUseCase_;
  const std::shared_ptr<SendForgetLocationInfoUseCase> sendForgetLocationInfoUseCase_;
  std::optional<DeviceIdInfo> deviceIdInfo_;
  PositionWait position_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_LOCATION_VIEW_MODEL_H_
