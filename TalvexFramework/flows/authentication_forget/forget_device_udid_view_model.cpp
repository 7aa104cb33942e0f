/*
 * Sends the submitted device to the use case, publishes UdidSentSuccessfully on success and turns
 * a failure into a shown error, keeping the loader raised afterwards.
 */
#include "TalvexFramework/flows/authentication_forget/forget_device_udid_view_model.h"

#include "TalvexFramework/flows/authentication_forget/forget_use_cases.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

void ForgetDeviceUDIDViewModel::handle(const ForgetDeviceInput::Type& input) {
  // SubmitDeviceUDID is the variant's only alternative, so `std::get` always finds it.
  const auto& device = std::get<ForgetDeviceInput::SubmitDeviceUDID>(input);
  // While a request is running, a new submit is dropped.
  if (!beginRequest()) return;
  std::weak_ptr<ForgetDeviceUDIDViewModel> weak = weak_from_this();
  forgetDeviceUDIDUseCase_
      ->execute({.imei = device.udid, .deviceModel = device.deviceModel, .manufacturerName = device.manufacturer})
      .sink(
          [self = RequestHold(shared_from_this())](const platform::reactive::Completion& completion) {
            // The completion holds the view model through RequestHold, so it is alive here. The
            // loader stays up either way, and a failure passes through `shownFailure` before
            // `sendError`.
            self->endRequestKeepingLoader();
            if (completion.isFailure()) self->sendError(shownFailure(completion.error()));
          },
          [weak](const EmptyResponseModel&) {
            // Captured weakly, so a view model already released publishes nothing.
            if (auto self = weak.lock()) self->publish(ForgetDeviceOutput::UdidSentSuccessfully{});
          })
      .store(cancellables_);
}

}  // namespace talvex
