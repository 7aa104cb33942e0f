/*
 * Runs the location step's two requests: a position through position_, and a submission of the
 * kept position through the send call. A fetch ends in received, which frees the request and
 * publishes either the position or a failure, then turns the loader off. Only a successful fetch
 * replaces deviceIdInfo_, so a later failure keeps the previous position available for submission.
 */
#include "TalvexFramework/steps/contact_credentials/device_location/device_location_view_model.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/uikit/base/request_hold.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

DeviceLocationViewModel::DeviceLocationViewModel(std::shared_ptr<GetDeviceLocationUseCase> getDeviceIdLocationUseCase,
                                                 std::shared_ptr<SendLocationCall> sendLocationInfoUseCase,
                                                 std::shared_ptr<AppConfigurationsViewModel> configurationViewModel)
    : getDeviceIdLocationUseCase_(std::move(getDeviceIdLocationUseCase)),
      sendLocationInfoUseCase_(std::move(sendLocationInfoUseCase)),
      configurationViewModel_(std::move(configurationViewModel)) {}

void DeviceLocationViewModel::handle(const Input& input) {
  platform::dispatch::assertOnMainQueue();
  std::visit(Overloaded{[this](const GetDeviceId&) { getDeviceId(); },
                        [this](const SubmitDeviceLocation&) { submitDeviceLocation(); }},
             input);
}

void DeviceLocationViewModel::getDeviceId() {
  if (!beginRequest()) return;
  // The wait gets only a weak reference, so a pending position does not keep the view model alive.
  position_.start(*getDeviceIdLocationUseCase_, weak_from_this(), &DeviceLocationViewModel::received);
}

void DeviceLocationViewModel::received(const DeviceIdInfo& info) {
  platform::dispatch::assertOnMainQueue();
  // This frees the request so a submission's beginRequest() can succeed, while the loader stays
  // on.
  endRequestKeepingLoader();
  // The outcome before the end of loading: the button comes back already showing what it does.
  if (!info.error) {
    deviceIdInfo_ = info;
    publish(DeviceIdFetched{info});
  } else {
    // A missing message becomes an empty string; the code is the one the screen compares with 1.
    publish(FetchingFailed{std::make_shared<DataProviderError>(info.errorMessage.value_or(""), *info.error)});
  }
  sendLoading(false);
}

void DeviceLocationViewModel::submitDeviceLocation() {
  // Both coordinates are needed. Until a fetch succeeds, a submission does nothing and no loader
  // starts.
  if (!deviceIdInfo_ || !deviceIdInfo_->latitude || !deviceIdInfo_->longitude) return;
  if (!beginRequest()) return;
  const RequestHold self(shared_from_this());
  sendLocationInfoUseCase_->execute({.latitude = *deviceIdInfo_->latitude, .longitude = *deviceIdInfo_->longitude})
      .sink(requestEnd(), [self](const EmptyResponseModel&) { self->publish(LocationSentSuccessfully{}); })
      .store(cancellables_);
}

}  // namespace talvex
