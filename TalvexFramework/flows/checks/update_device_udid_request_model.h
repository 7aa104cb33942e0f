// The device that the update and forget flows register: its model, maker and identifier. A plain
// value.
#ifndef TALVEXFRAMEWORK_FLOWS_CHECKS_UPDATE_DEVICE_UDID_REQUEST_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_CHECKS_UPDATE_DEVICE_UDID_REQUEST_MODEL_H_

#include <string>

#include "TalvexFramework/networking/request/parameter_value.h"

namespace talvex {

struct UpdateDeviceUDIDRequestModel {
  std::string deviceModel;
  std::string manufacturerName;
  std::string imei;

  // {"deviceModel": text, "manufacturerName": text, "imei": text}.
  Parameters parameters() const {
    return Parameters{{"deviceModel", deviceModel}, {"manufacturerName", manufacturerName}, {"imei", imei}};
  }
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_CHECKS_UPDATE_DEVICE_UDID_REQUEST_MODEL_H_
