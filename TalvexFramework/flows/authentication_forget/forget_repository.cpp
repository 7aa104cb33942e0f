/*
 * Implements each forget-flow call as a request built by ForgetRequest and run through the shared
 * request manager. All calls but the token call go through requestForForgetFlow, which decodes the
 * reply into its template type; calls that only acknowledge use EmptyResponseModel. The token call
 * goes to the request manager's generateForgetToken instead.
 */
#include "TalvexFramework/flows/authentication_forget/forget_repository.h"

#include "TalvexFramework/flows/authentication_forget/forget_request.h"
#include "TalvexFramework/flows/authentication_forget/internal/forget_models_json.h"
#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/records/internal/response_models_json.h"
#include "TalvexFramework/networking/token/request_manager.h"

namespace talvex {

using Repo = ForgetRerpositoryImpl;
using Request = ForgetRequest;
using platform::reactive::AnyPublisher;

AnyPublisher<std::vector<ForgetStepModel>> Repo::getForgetSteps() {
  // Each element is decoded by the forget-step from_json, so a step with a missing field still
  // decodes.
  return requestForForgetFlow<std::vector<ForgetStepModel>>(*requestManager_, Request::getForgetSteps());
}
AnyPublisher<TokenResponseModel> Repo::generateRequestToken(const std::string& nationalIdOrPassportNumber,
                                                            TalvexForgetTypes step) {
  // Goes through generateForgetToken rather than requestForForgetFlow, which is where the reply's
  // token gets stored.
  return requestManager_->generateForgetToken(
      Request::generateRequestToken({.nationalIdOrPassportNumber = nationalIdOrPassportNumber, .step = step}));
}
Repo::Acknowledgement Repo::initializeForgetRequest(TalvexForgetTypes step) {
  return requestForForgetFlow<EmptyResponseModel>(*requestManager_, Request::initializeForgetRequest({.step = step}));
}
Repo::Acknowledgement Repo::validatePassword(const std::string& password, TalvexForgetTypes step) {
  // The kind goes into the field updateStep here, whereas the token and initialize requests name
  // it step.
  return requestForForgetFlow<EmptyResponseModel>(
      *requestManager_, Request::validatePassword({.password = password, .updateStep = step}));
}
AnyPublisher<GetDefaultMailResponseModel> Repo::getDefaultMail() {
  return requestForForgetFlow<GetDefaultMailResponseModel>(*requestManager_, Request::getDefaultMail());
}
Repo::Acknowledgement Repo::sendEmailOtp() {
  return requestForForgetFlow<EmptyResponseModel>(*requestManager_, Request::sendEmailOtp());
}
Repo::Acknowledgement Repo::validateEmailOtp(const std::string& otp) {
  return requestForForgetFlow<EmptyResponseModel>(*requestManager_, Request::validateEmailOtp({.otp = otp}));
}
Repo::Acknowledgement Repo::updatePassword(const std::string& newPassword, const std::string& confirmPassword) {
  // Both strings are passed as typed, and nothing here compares them.
  return requestForForgetFlow<EmptyResponseModel>(
      *requestManager_, Request::updatePassword({.newPassword = newPassword, .confirmPassword = confirmPassword}));
}
Repo::Acknowledgement Repo::updateDeviceUDID(const std::string& imei, const std::string& deviceModel,
                                             const std::string& manufacturerName) {
  // Designated initializers must follow the request struct's member order, hence deviceModel,
  // manufacturerName, imei rather than the parameter order; moving one breaks the build.
  return requestForForgetFlow<EmptyResponseModel>(
      *requestManager_,
      Request::updateDeviceUDID({.deviceModel = deviceModel, .manufacturerName = manufacturerName, .imei = imei}));
}
Repo::Acknowledgement Repo::updateLocation(const std::string& latitude, const std::string& longitude) {
  // The coordinates stay strings and are passed through unchanged.
  return requestForForgetFlow<EmptyResponseModel>(
      *requestManager_, Request::updateLocation({.latitude = latitude, .longitude = longitude}));
}

}  // namespace talvex
