// The device location that the location steps send: latitude and longitude as texts.
// A plain value.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_SEND_LOCATION_INFO_REQUEST_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_SEND_LOCATION_INFO_REQUEST_MODEL_H_

#include <string>

#include "TalvexFramework/networking/request/parameter_value.h"

namespace talvex {

struct SendLocationInfoRequestModel {
  std::string latitude;
  std::string longitude;

  // {"latitude": text, "longitude": text}.
  Parameters parameters() const { return Parameters{{"latitude", latitude}, {"longitude", longitude}}; }
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_SEND_LOCATION_INFO_REQUEST_MODEL_H_
