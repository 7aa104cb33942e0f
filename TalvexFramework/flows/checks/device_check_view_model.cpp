/*
 * Sends the identifier through the flow's checkDevice request and publishes UdidSentSuccessfully
 * on success. The loader flag fixed at construction picks between a shown request and a quiet one.
 */
#include "TalvexFramework/flows/checks/device_check_view_model.h"

#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

void DeviceCheckViewModel::handle(const Input& input) {
  if (!(showsLoader_ ? beginRequest() : beginQuietRequest())) return;
  // std::get cannot fail here, because SubmitDeviceUDID is the input variant's only case.
  sendCheck<EmptyResponseModel>(checkDevice(std::get<DeviceCheckInput::SubmitDeviceUDID>(input).udid),
                                [self = RequestHold(shared_from_this())](const EmptyResponseModel&) {
                                  self->publish(DeviceCheckOutput::UdidSentSuccessfully{});
                                });
}

}  // namespace talvex
