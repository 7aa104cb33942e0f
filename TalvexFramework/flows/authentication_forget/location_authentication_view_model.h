// The location check of authentication: the device's position, from the shared location provider,
// is sent as soon as it is known. A position that cannot be had is published as fetchingFailed;
// a refusal of the server ends the session.
//
//   input.send(LocationAuthenticationInput::GetDeviceId{});
//
// Thread contract: inputs on the main queue; the provider's records arrive on the main queue and
// the reply on the URL session's queue, where isLoading, error and the outputs are sent.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_LOCATION_AUTHENTICATION_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_LOCATION_AUTHENTICATION_VIEW_MODEL_H_

#include <memory>
#include <mutex>
#include <optional>
#include <variant>

#include "TalvexFramework/flows/authentication_forget/authentication_step_support.h"
#include "TalvexFramework/steps/contact_credentials/get_device_location_use_case.h"
#include "TalvexFramework/steps/contact_credentials/position_wait.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"

namespace talvex {

class AuthenticateDeviceLocationUseCase;

struct LocationAuthenticationInput {
  struct GetDeviceId {
    bool operator==(const GetDeviceId&) const = default;
  };
  struct SubmitDeviceLocation {
    bool operator==(const SubmitDeviceLocation&) const = default;
  };
  using Case = std::variant<GetDeviceId, SubmitDeviceLocation>;
};

struct LocationAuthenticationOutput {
  // Never published by this view model: a position is sent at once.
  struct DeviceIdFetched {
    DeviceIdInfo info;
  };
  struct FetchingFailed {
    std::shared_ptr<const DataProviderError> error;
  };
  struct LocationSentSuccessfully {};
  using Case = std::variant<DeviceIdFetched, FetchingFailed, LocationSentSuccessfully>;
};

class LocationAuthenticationViewModel final
    : public AuthenticationStepViewModelBase,
      public InputOutputViewModel<LocationAuthenticationViewModel, LocationAuthenticationInput::Case,
                                  LocationAuthenticationOutput::Case> {
 public:
  using Input = LocationAuthenticationInput::Case;
  using Output = LocationAuthenticationOutput::Case;

  LocationAuthenticationViewModel(std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
                                  std::shared_ptr<GetDeviceLocationUseCase> getDeviceIdLocationUseCase,
                                  std::shared_ptr<AuthenticateDeviceLocationUseCase> authenticateDeviceLocationUseCase);

  // The last position received.
  std::optional<DeviceIdInfo> deviceIdInfo() const;

 protected:
  // Either input is ignored while a request of this view model runs.
  void handle(const Input& input) override;

 private:
  void getDeviceId();
  void received(const DeviceIdInfo& info);
  void submitDeviceLocation();

  const std::shared_ptr<GetDeviceLocationUseCase> getDeviceIdLocationUseCase_;
  const std::shared_ptr<AuthenticateDeviceLocationUseCase> authenticateDeviceLocationUseCase_;
  mutable std::mutex mutex_;
  std::optional<DeviceIdInfo> deviceIdInfo_;
  // The wait for the provider's answer to this view model's request (main queue only).
  PositionWait position_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_LOCATION_AUTHENTICATION_VIEW_MODEL_H_
