// The server calls of the update items that change one value at once: the new password and the
// device in hand. Both are POSTs with the session token in "Authorization".
//
//   UpdateItemsRequest::submitUpdatePassword({.newPassword = "Abc123!", .confirmPassword = "Abc123!"})
//     // POST "/update/UpdatePasswordInfo/Update" {"newPassword", "confirmedPassword"}
//   UpdateItemsRequest::updateDeviceUDID({.deviceModel = "iPhone 15", .manufacturerName = "iOS", .imei = uuid})
//     // POST "/update/UpdateDeviceInfo/Update" {"deviceModel", "manufacturerName", "imei"}
//
// Thread contract: an immutable value; safe to share and read from any thread.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ITEMS_REQUEST_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ITEMS_REQUEST_H_

#include <string>
#include <variant>

#include "TalvexFramework/flows/update/update_device_udid_request_model.h"
#include "TalvexFramework/flows/update/update_password_request_model.h"
#include "TalvexFramework/networking/request/request_protocol.h"

namespace talvex {

class UpdateItemsRequest final : public RequestProtocol {
 public:
  using Case = std::variant<UpdatePasswordRequestModel, UpdateDeviceUDIDRequestModel>;

  static UpdateItemsRequest submitUpdatePassword(UpdatePasswordRequestModel requstModel) {
    return UpdateItemsRequest(std::move(requstModel));
  }
  static UpdateItemsRequest updateDeviceUDID(UpdateDeviceUDIDRequestModel requestModel) {
    return UpdateItemsRequest(std::move(requestModel));
  }

  const Case& value() const { return case_; }

  std::string path() const override;
  bool isPost() const override { return true; }
  RequestParameters parameters() const override;

 private:
  explicit UpdateItemsRequest(Case value) : case_(std::move(value)) {}

  Case case_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_UPDATE_ITEMS_REQUEST_H_
