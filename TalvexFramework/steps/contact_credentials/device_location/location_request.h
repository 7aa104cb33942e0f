// The location step's one call: POST "/onboarding/LocationInfo" with {"latitude": text,
// "longitude": text} and the session token.
// Thread contract: an immutable value; safe to share and read from any thread.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_DEVICE_LOCATION_LOCATION_REQUEST_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_DEVICE_LOCATION_LOCATION_REQUEST_H_

#include "TalvexFramework/networking/request/request_protocol.h"
#include "TalvexFramework/steps/contact_credentials/send_location_info_request_model.h"

namespace talvex {

class LocationRequest final : public RequestProtocol {
 public:
  static LocationRequest sendLocationInfo(SendLocationInfoRequestModel model) {
    return LocationRequest(std::move(model));
  }

  std::string path() const override { return "/onboarding/LocationInfo"; }
  bool isPost() const override { return true; }
  RequestParameters parameters() const override { return model_.parameters(); }

 private:
  explicit LocationRequest(SendLocationInfoRequestModel model) : model_(std::move(model)) {}
  SendLocationInfoRequestModel model_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_DEVICE_LOCATION_LOCATION_REQUEST_H_
