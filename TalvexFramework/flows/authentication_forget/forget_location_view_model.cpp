/*
 * Drives one position request at a time through `position_` and sends the kept position to the
 * server. getDeviceId starts a request, and received handles its single record.
 * submitDeviceLocation needs a kept position with both coordinates. It starts through
 * beginQuietRequest and sends no loading itself.
 */
#include "TalvexFramework/flows/authentication_forget/forget_location_view_model.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/flows/authentication_forget/forget_use_cases.h"
#include "TalvexFramework/uikit/base/request_hold.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

using platform::reactive::Completion;

void ForgetDeviceLocationViewModel::handle(const ForgetLocationInput::Type& input) {
  std::visit(Overloaded{[this](const ForgetLocationInput::GetDeviceId&) { getDeviceId(); },
                        [this](const ForgetLocationInput::SubmitDeviceLocation&) { submitDeviceLocation(); }},
             input);
}

void ForgetDeviceLocationViewModel::getDeviceId() {
  platform::dispatch::assertOnMainQueue();
  // A second tap while a position is awaited or a submission is in flight is dropped, so only one
  // record is ever acted on.
  if (position_.isWaiting() || isRequestInFlight()) return;
  sendLoading(true);
  position_.start(*getDeviceIdLocationUseCase_, weak_from_this(), &ForgetDeviceLocationViewModel::received);
}

void ForgetDeviceLocationViewModel::received(const DeviceIdInfo& info) {
  // The outcome before the end of loading: the button comes back already showing what it does.
  if (!info.error) {
    deviceIdInfo_ = info;
    publish(ForgetLocationOutput::DeviceIdFetched{info});
  } else {
    // The failure record's message, or an empty text when it has none, and its error value make
    // the DataProviderError.
    publish(ForgetLocationOutput::FetchingFailed{
        std::make_shared<DataProviderError>(info.errorMessage.value_or(""), *info.error)});
  }
  sendLoading(false);
}

void ForgetDeviceLocationViewModel::submitDeviceLocation() {
  platform::dispatch::assertOnMainQueue();
  // A failed fetch leaves any earlier position kept, so Continue may still send it.
  if (position_.isWaiting() || !deviceIdInfo_ || !deviceIdInfo_->latitude || !deviceIdInfo_->longitude) return;
  if (!beginQuietRequest()) return;
  std::weak_ptr<ForgetDeviceLocationViewModel> weak = weak_from_this();
  sendForgetLocationInfoUseCase_
      ->execute({.latitude = *deviceIdInfo_->latitude, .longitude = *deviceIdInfo_->longitude})
      .sink([self = RequestHold(shared_from_this())](const Completion& completion) { self->endRequest(completion); },
            [weak](const EmptyResponseModel&) {
              if (auto self = weak.lock()) self->publish(ForgetLocationOutput::LocationSentSuccessfully{});
            })
      .store(cancellables_);
}

}  // namespace talvex
