/*
 * Runs the location check. getDeviceId claims the screen's request, and position_ asks the
 * location use case, calling received() back on the main queue. received() stores the position and
 * submits it through sendCheck within that same request. A failed fetch ends the request and
 * publishes FetchingFailed; a position without coordinates is refused with unExpectedError.
 */
#include "TalvexFramework/flows/authentication_forget/location_authentication_view_model.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/flows/authentication_forget/authentication_device_use_cases.h"
#include "TalvexFramework/uikit/base/request_hold.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

using platform::reactive::Completion;

LocationAuthenticationViewModel::LocationAuthenticationViewModel(
    std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
    std::shared_ptr<GetDeviceLocationUseCase> getDeviceIdLocationUseCase,
    std::shared_ptr<AuthenticateDeviceLocationUseCase> authenticateDeviceLocationUseCase)
    : AuthenticationStepViewModelBase(std::move(engine)),
      getDeviceIdLocationUseCase_(std::move(getDeviceIdLocationUseCase)),
      authenticateDeviceLocationUseCase_(std::move(authenticateDeviceLocationUseCase)) {}

std::optional<DeviceIdInfo> LocationAuthenticationViewModel::deviceIdInfo() const {
  std::lock_guard lock(mutex_);
  return deviceIdInfo_;
}

void LocationAuthenticationViewModel::handle(const Input& input) {
  std::visit(Overloaded{[this](const LocationAuthenticationInput::GetDeviceId&) { getDeviceId(); },
                        [this](const LocationAuthenticationInput::SubmitDeviceLocation&) {
                          // A direct submit claims the request itself, so it is ignored while a
                          // fetch or send is in flight.
                          if (beginRequest()) submitDeviceLocation();
                        }},
             input);
}

void LocationAuthenticationViewModel::getDeviceId() {
  platform::dispatch::assertOnMainQueue();
  // The position is asked for and sent as one request of this screen.
  if (!beginRequest()) return;
  // The callback gets a weak pointer, so a position arriving after the view model is gone is not
  // delivered.
  position_.start(*getDeviceIdLocationUseCase_, weak_from_this(), &LocationAuthenticationViewModel::received);
}

void LocationAuthenticationViewModel::received(const DeviceIdInfo& info) {
  platform::dispatch::assertOnMainQueue();
  if (info.error) {
    // The request ends before FetchingFailed is published, so the popup's path can start a new
    // one.
    endRequest();
    publish(LocationAuthenticationOutput::FetchingFailed{
        std::make_shared<DataProviderError>(info.errorMessage.value_or(""), *info.error)});
    return;
  }
  {
    std::lock_guard lock(mutex_);
    deviceIdInfo_ = info;
  }
  // No second beginRequest: the submit continues the request opened in getDeviceId.
  submitDeviceLocation();
}

// Runs with the request marked as running.
void LocationAuthenticationViewModel::submitDeviceLocation() {
  const auto info = deviceIdInfo();
  // Missing info, latitude or longitude all land here.
  if (!info || !info->latitude || !info->longitude) {
    // Nothing to send: the applicant is told rather than left under the loader.
    refuseRequest(std::make_shared<UnExpectedError>("unExpectedError"));
    return;
  }
  sendCheck<EmptyResponseModel>(
      authenticateDeviceLocationUseCase_->execute({.latitude = *info->latitude, .longitude = *info->longitude}),
      [self = RequestHold(shared_from_this())](const EmptyResponseModel&) {
        // LocationSentSuccessfully is published only from a successful reply.
        self->publish(LocationAuthenticationOutput::LocationSentSuccessfully{});
      });
}

}  // namespace talvex
