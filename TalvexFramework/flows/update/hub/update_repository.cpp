#include "TalvexFramework/flows/update/hub/update_repository.h"

#include "TalvexFramework/flows/update/hub/internal/update_models_json.h"
#include "TalvexFramework/flows/update/hub/update_request.h"
#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/records/internal/response_models_json.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/contact_credentials/internal/security_question_model_json.h"

namespace talvex {

using Repo = UpdateRerpositoryImpl;
using Request = UpdateRequest;
using platform::reactive::AnyPublisher;

AnyPublisher<std::vector<UpdateStepModel>> Repo::getUpdateConfigurations() {
  return request<std::vector<UpdateStepModel>>(*requestManager_, Request::getUpdateConfigurations());
}
AnyPublisher<UpdateAuthenticationTypeResponseModel> Repo::getUpdateAuthenticationType(
    const GetUpdateAuthenticationRequestModel& m) {
  return request<UpdateAuthenticationTypeResponseModel>(*requestManager_, Request::getUpdateAuthenticationType(m));
}
Repo::Acknowledgement Repo::initializeUpdateRequest(const InitializeUpdateRequestRequestModel& m) {
  return request<EmptyResponseModel>(*requestManager_, Request::initializeUpdateRequest(m));
}
Repo::Acknowledgement Repo::validateSecurityQuestion(const VerifyUpdateAuthenticationSecurityQuestionRequestModel& m) {
  return request<EmptyResponseModel>(*requestManager_, Request::validateSecurityQuestion(m));
}
AnyPublisher<SecurityQuestionModel> Repo::getSecurityQuestion(
    const GetUpdateAuthenticationSecurityQuestionRequstModel& m) {
  return request<SecurityQuestionModel>(*requestManager_, Request::getSecurityQuestion(m));
}
Repo::Acknowledgement Repo::validateDeviceUDID(const SameUDIDUpdateAuthenticationRequestModel& m) {
  return request<EmptyResponseModel>(*requestManager_, Request::validateDeviceUDID(m));
}
Repo::Acknowledgement Repo::authenticateFace(const UploadDocumentRequestModel& m) {
  return request<EmptyResponseModel>(*requestManager_, Request::authenticateFace(m));
}
AnyPublisher<SendUpdateAuthenticationEmailOtpResponseModel> Repo::sendEmailOtp(
    const SendUpdateEmailAuthenticationEmailOtpRequestModel& m) {
  return request<SendUpdateAuthenticationEmailOtpResponseModel>(*requestManager_, Request::sendEmailOtp(m));
}
Repo::Acknowledgement Repo::verifyEmailOtp(const VerifyUpdateAuthenticationEmailOtpRequestModel& m) {
  return request<EmptyResponseModel>(*requestManager_, Request::verifyEmailOtp(m));
}
Repo::Acknowledgement Repo::authenticatePassword(const PasswordUpdateAuthenticationRequestModel& m) {
  return request<EmptyResponseModel>(*requestManager_, Request::authenticatePassword(m));
}
Repo::Acknowledgement Repo::verifyPhoneOtp(const VerifyUpdateAuthenticationPhoneOtpRequestModel& m) {
  return request<EmptyResponseModel>(*requestManager_, Request::verifyPhoneOtp(m));
}
AnyPublisher<SendUpdateAuthenticationPhoneOtpResponseModel> Repo::sendPhoneOtp(
    const SendUpdatePhoneAuthenticationOtpRequestModel& m) {
  return request<SendUpdateAuthenticationPhoneOtpResponseModel>(*requestManager_, Request::sendPhoneOtp(m));
}


Repo::Acknowledgement Repo::updateDeviceUDID(const UpdateDeviceUDIDRequestModel& m) {
  return request<EmptyResponseModel>(*requestManager_, Request::updateDeviceUDID(m));
}
Repo::Acknowledgement Repo::submitUpdatePassword(const UpdatePasswordRequestModel& m) {
  return request<EmptyResponseModel>(*requestManager_, Request::submitUpdatePassword(m));
}

}  // namespace talvex
