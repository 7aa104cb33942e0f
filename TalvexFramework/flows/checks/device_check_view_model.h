// The same-device check that the authentication flow and the update flow's device gate share: the
// device's vendor identifier is sent, once, as the screen loads; every failure ends the session.
// Each flow gives its request, and whether the loader shows while it runs (the gate shows it).
//
//   input.send(DeviceCheckInput::SubmitDeviceUDID{vendorIdentifierText()});
//
// Thread contract: inputs on the main queue; the reply is handled on the URL session's queue,
// where isLoading, error and the outputs are sent.
#ifndef TALVEXFRAMEWORK_FLOWS_CHECKS_DEVICE_CHECK_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_CHECKS_DEVICE_CHECK_VIEW_MODEL_H_

#include <string>
#include <variant>

#include "TalvexFramework/flows/checks/check_view_model.h"
#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"

namespace talvex {

struct DeviceCheckInput {
  struct SubmitDeviceUDID {
    std::string udid;
    bool operator==(const SubmitDeviceUDID&) const = default;
  };
  using Case = std::variant<SubmitDeviceUDID>;
};
struct DeviceCheckOutput {
  struct UdidSentSuccessfully {
    bool operator==(const UdidSentSuccessfully&) const = default;
  };
  using Case = std::variant<UdidSentSuccessfully>;
};

class DeviceCheckViewModel
    : public CheckViewModel,
      public InputOutputViewModel<DeviceCheckViewModel, DeviceCheckInput::Case, DeviceCheckOutput::Case> {
 public:
  using Input = DeviceCheckInput::Case;
  using Output = DeviceCheckOutput::Case;

 protected:
  explicit DeviceCheckViewModel(bool showsLoader) : showsLoader_(showsLoader) {}

  // Sends the identifier; ignored while the check runs.
  void handle(const Input& input) override;
  // The flow's request.
  virtual CheckCall<EmptyResponseModel> checkDevice(const std::string& udid) = 0;

 private:
  const bool showsLoader_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_CHECKS_DEVICE_CHECK_VIEW_MODEL_H_
