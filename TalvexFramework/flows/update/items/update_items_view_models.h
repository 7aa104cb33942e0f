// The view models of the password and device items.
//
// Both keep one request at a time (a tap while one is in flight is ignored) and share the failure
// rule of the requesting view models (shownFailure): a TalvexError is shown as it is, a reply that does
// not decode as "unExpectedError". The device item differs as its screen needs: every failure becomes
// an AuthError (its own message, or the text of "authenticationFailed" when it has none), which the
// screen shows in its own retry-or-cancel popup, and the loader stays up after the reply.
//
// Thread contract: inputs on the main queue; replies on the URL session's queue, where outputs,
// isLoading and error are sent.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ITEMS_VIEW_MODELS_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ITEMS_VIEW_MODELS_H_

#include <memory>
#include <string>
#include <variant>

#include "TalvexFramework/core/validators/password_validator.h"
#include "TalvexFramework/core/validators/retype_password_validator.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"

namespace talvex {

class SubmitUpdatePasswordUseCase;
class UpdateDeviceUDIDUseCase;

struct UpdatePasswordInput {
  struct SubmitPassword {};
  using Type = std::variant<SubmitPassword>;
};
struct UpdatePasswordOutput {
  struct PasswordSubmitted {};
  using Type = std::variant<PasswordSubmitted>;
};

// submitPassword: when both validators are valid, the new password and its copy to the server.
class UpdatePasswordViewModel final
    : public RequestStateViewModel,
      public InputOutputViewModel<UpdatePasswordViewModel, UpdatePasswordInput::Type, UpdatePasswordOutput::Type> {
 public:
  explicit UpdatePasswordViewModel(std::shared_ptr<SubmitUpdatePasswordUseCase> submitPasswordUseCase)
      : submitPasswordUseCase_(std::move(submitPasswordUseCase)) {}

  const std::shared_ptr<PasswordValidator> passwordValidator = std::make_shared<PasswordValidator>();
  // Replaced by the screen at every edit of the password.
  std::shared_ptr<ReTypePasswordValidator> retypePasswordValidator = std::make_shared<ReTypePasswordValidator>();

 protected:
  void handle(const UpdatePasswordInput::Type& input) override;

 private:
  const std::shared_ptr<SubmitUpdatePasswordUseCase> submitPasswordUseCase_;
};

struct UpdateDeviceUDIDInput {
  struct SubmitDeviceUDID {
    std::string udid;
    std::string deviceModel;
    std::string manufacturer;
  };
  using Type = std::variant<SubmitDeviceUDID>;
};
struct UpdateDeviceUDIDOutput {
  struct UdidSentSuccessfully {};
  struct OnRetry {};
  using Type = std::variant<UdidSentSuccessfully, OnRetry>;
};

// submitDeviceUDID: the device to the server; the loader stays up after the reply, under the
// success popup or the screen's retry-or-cancel popup.
class UpdateDeviceUDIDViewModel final
    : public RequestStateViewModel,
      public InputOutputViewModel<UpdateDeviceUDIDViewModel, UpdateDeviceUDIDInput::Type,
                                  UpdateDeviceUDIDOutput::Type> {
 public:
  explicit UpdateDeviceUDIDViewModel(std::shared_ptr<UpdateDeviceUDIDUseCase> updateDeviceUDIDUseCase)
      : updateDeviceUDIDUseCase_(std::move(updateDeviceUDIDUseCase)) {}

 protected:
  void handle(const UpdateDeviceUDIDInput::Type& input) override;

 private:
  const std::shared_ptr<UpdateDeviceUDIDUseCase> updateDeviceUDIDUseCase_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ITEMS_VIEW_MODELS_H_
