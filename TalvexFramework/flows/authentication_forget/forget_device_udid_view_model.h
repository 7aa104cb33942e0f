// The view model of the forget flow's new device: the device in hand registered as the account's.
//
// Thread contract: inputs on the main queue; outputs, loading and errors are sent on the URL
// session's queue.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_DEVICE_UDID_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_DEVICE_UDID_VIEW_MODEL_H_

#include <memory>
#include <string>
#include <variant>

#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"

namespace talvex {

class ForgetDeviceUDIDUseCase;

struct ForgetDeviceInput {
  struct SubmitDeviceUDID {
    std::string udid;
    std::string deviceModel;
    std::string manufacturer;
  };
  using Type = std::variant<SubmitDeviceUDID>;
};
struct ForgetDeviceOutput {
  struct UdidSentSuccessfully {};
  struct OnRetry {};
  using Type = std::variant<UdidSentSuccessfully, OnRetry>;
};

// submitDeviceUDID: the device to the server. The loading state stays raised after the reply: the
// screen's popups sit above it until the applicant leaves or retries.
class ForgetDeviceUDIDViewModel final
    : public RequestStateViewModel,
      public InputOutputViewModel<ForgetDeviceUDIDViewModel, ForgetDeviceInput::Type, ForgetDeviceOutput::Type> {
 public:
  explicit ForgetDeviceUDIDViewModel(std::shared_ptr<ForgetDeviceUDIDUseCase> forgetDeviceUDIDUseCase)
      : forgetDeviceUDIDUseCase_(std::move(forgetDeviceUDIDUseCase)) {}

 protected:
  void handle(const ForgetDeviceInput::Type& input) override;

 private:
  const std::shared_ptr<ForgetDeviceUDIDUseCase> forgetDeviceUDIDUseCase_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_DEVICE_UDID_VIEW_MODEL_H_
