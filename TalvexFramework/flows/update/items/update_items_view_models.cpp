#include "TalvexFramework/flows/update/items/update_items_view_models.h"

#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/flows/update/items/update_items_use_cases.h"
#include "TalvexFramework/networking/errors/talvex_error.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

using platform::reactive::Completion;

void UpdatePasswordViewModel::handle(const UpdatePasswordInput::Type&) {
  if (!passwordValidator->isValid() || !retypePasswordValidator->isValid()) return;
  if (!begin()) return;
  std::weak_ptr<UpdatePasswordViewModel> weak = weak_from_this();
  submitPasswordUseCase_
      ->execute({.newPassword = passwordValidator->text(), .confirmPassword = retypePasswordValidator->text()})
      .sink([self = RequestHold(shared_from_this())](const Completion& completion) { self->end(completion); },
            [weak](const EmptyResponseModel&) {
              if (auto self = weak.lock()) self->publish(UpdatePasswordOutput::PasswordSubmitted{});
            })
      .store(cancelables_);
}

void UpdateDeviceUDIDViewModel::handle(const UpdateDeviceUDIDInput::Type& input) {
  const auto& device = std::get<UpdateDeviceUDIDInput::SubmitDeviceUDID>(input);
  if (!begin()) return;
  std::weak_ptr<UpdateDeviceUDIDViewModel> weak = weak_from_this();
  updateDeviceUDIDUseCase_
      ->execute({.imei = device.udid, .deviceModel = device.deviceModel, .manufacturerName = device.manufacturer})
      .sink(
          [self = RequestHold(shared_from_this())](const Completion& completion) {
            self->end(Completion::finished(), /*keepLoading=*/true);
            if (!completion.isFailure()) return;
            auto known = std::dynamic_pointer_cast<const TalvexError>(completion.error());
            self->publishError(std::make_shared<AuthError>(known ? known->message() : texts::authenticationFailed()));
          },
          [weak](const EmptyResponseModel&) {
            if (auto self = weak.lock()) self->publish(UpdateDeviceUDIDOutput::UdidSentSuccessfully{});
          })
      .store(cancelables_);
}

}  // namespace talvex
