/*
 * Runs the password and device submissions of the update items: each handler checks its
 * preconditions, claims the single request slot, calls its use case and turns the reply into an
 * output or an error.
 */
#include "TalvexFramework/flows/update/items/update_items_view_models.h"

#include "TalvexFramework/flows/checks/check_view_model.h"
#include "TalvexFramework/flows/update/items/update_password_device_use_cases.h"
#include "TalvexFramework/networking/errors/talvex_error.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

using platform::reactive::Completion;

void UpdatePasswordViewModel::handle(const UpdatePasswordInput::Type&) {
  // If either validator is invalid, the tap does nothing: no request is made and no error is
  // shown.
  if (!passwordValidator->isValid() || !retypePasswordValidator->isValid()) return;
  if (!beginRequest()) return;
  // The value handler holds the view model weakly and publishes only while it is alive; the
  // completion handler holds it through RequestHold so that the request gets ended.
  std::weak_ptr<UpdatePasswordViewModel> weak = weak_from_this();
  submitPasswordUseCase_
      ->execute({.newPassword = passwordValidator->text(), .confirmPassword = retypePasswordValidator->text()})
      .sink([self = RequestHold(shared_from_this())](const Completion& completion) { self->endRequest(completion); },
            [weak](const EmptyResponseModel&) {
              if (auto self = weak.lock()) self->publish(UpdatePasswordOutput::PasswordSubmitted{});
            })
      .store(cancellables_);
}

void UpdateDeviceUDIDViewModel::handle(const UpdateDeviceUDIDInput::Type& input) {
  // The input has only one alternative, so this get cannot fail.
  const auto& device = std::get<UpdateDeviceUDIDInput::SubmitDeviceUDID>(input);
  if (!beginRequest()) return;
  std::weak_ptr<UpdateDeviceUDIDViewModel> weak = weak_from_this();
  updateDeviceUDIDUseCase_
      ->execute({.imei = device.udid, .deviceModel = device.deviceModel, .manufacturerName = device.manufacturer})
      .sink(
          // The loader stays up after the reply, under the popup that follows.
          [self = RequestHold(shared_from_this())](const Completion& completion) {
            // Ends the request without hiding the loader, before any error is sent.
            self->endRequestKeepingLoader();
            if (completion.isFailure()) self->sendError(authenticationFailure(completion.error()));
          },
          [weak](const EmptyResponseModel&) {
            if (auto self = weak.lock()) self->publish(UpdateDeviceUDIDOutput::UdidSentSuccessfully{});
          })
      .store(cancellables_);
}

}  // namespace talvex
