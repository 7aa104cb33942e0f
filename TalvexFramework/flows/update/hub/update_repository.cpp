/*
 * Each repository method builds its request with `UpdateRequest`'s factory of the same name and
 * passes it, with the request manager, to the shared `request<T>` helper. The helper returns a
 * publisher of the reply decoded as `T` through the `from_json` overloads included above. Calls
 * that only confirm success decode into `EmptyResponseModel` through the `Acknowledgement` type.
 */
#include "TalvexFramework/flows/update/hub/update_repository.h"

#include "TalvexFramework/flows/update/hub/internal/update_models_json.h"
#include "TalvexFramework/flows/update/hub/update_request.h"
#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/records/internal/response_models_json.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/contact_credentials/internal/security_question_model_json.h"
#include "TalvexFramework/steps/documents_face/national_id/internal/national_id_request_models_json.h"
#include "TalvexFramework/steps/documents_face/passport/internal/passport_request_models_json.h"

namespace talvex {

using Repo = UpdateRerpositoryImpl;
using Request = UpdateRequest;
using platform::reactive::AnyPublisher;

AnyPublisher<std::vector<UpdateStepModel>> Repo::getUpdateConfigurations() {
  // Each element goes through `from_json` for `UpdateStepModel`, so one item out of range fails
  // the whole list.
  return request<std::vector<UpdateStepModel>>(*requestManager_, Request::getUpdateConfigurations());
}
AnyPublisher<UpdateAuthenticationTypeResponseModel> Repo::getUpdateAuthenticationType(
    const GetUpdateAuthenticationRequestModel& m) {
  // `requestManager_` is dereferenced on every call, so a repository must hold one from
  // construction.
  return request<UpdateAuthenticationTypeResponseModel>(*requestManager_, Request::getUpdateAuthenticationType(m));
}
Repo::Acknowledgement Repo::initializeUpdateRequest(const InitializeUpdateRequestRequestModel& m) {
  // The reply body carries nothing needed here; only success or failure reaches the subscriber.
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
  // The decoded `email` is what the e-mail gate shows as the address the code went to.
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
  // The decoded `phoneNumber` plays the same role for the phone gate.
  return request<SendUpdateAuthenticationPhoneOtpResponseModel>(*requestManager_, Request::sendPhoneOtp(m));
}

// The item updates' calls.
Repo::Acknowledgement Repo::updatLocationInfo(const SendLocationInfoRequestModel& m) {
  // The method keeps the spelling `updatLocationInfo`, as does its request factory, and the two
  // must keep matching.
  return request<EmptyResponseModel>(*requestManager_, Request::updatLocationInfo(m));
}
AnyPublisher<UploadNationalIdImageResponseModel> Repo::uploadFrontImage(const UploadDocumentRequestModel& m) {
  // The front and back uploads take the same request model; only the request factory differs.
  return request<UploadNationalIdImageResponseModel>(*requestManager_, Request::uploadFrontImage(m));
}
Repo::Acknowledgement Repo::approveFrontImage(const ApproveFrontNationalIdRequestModel& m) {
  return request<EmptyResponseModel>(*requestManager_, Request::approveFrontImage(m));
}
AnyPublisher<UploadNationalIdImageResponseModel> Repo::uploadBackImage(const UploadDocumentRequestModel& m) {
  return request<UploadNationalIdImageResponseModel>(*requestManager_, Request::uploadBackImage(m));
}
// Approving the back image sends no model, unlike approving the front.
Repo::Acknowledgement Repo::approveBackImage() {
  return request<EmptyResponseModel>(*requestManager_, Request::approveBackImage());
}
AnyPublisher<UploadPassportImageResponseModel> Repo::uploadPassportImage(const UploadDocumentRequestModel& m) {
  return request<UploadPassportImageResponseModel>(*requestManager_, Request::uploadPassportImage(m));
}
Repo::Acknowledgement Repo::approvePassportImage(const ApprovePassportRequestModel& m) {
  return request<EmptyResponseModel>(*requestManager_, Request::approvePassportImage(m));
}
AnyPublisher<std::vector<SecurityQuestionModel>> Repo::getSecurityQuestions() {
  // A single bad question fails the whole list, just as the item list does.
  return request<std::vector<SecurityQuestionModel>>(*requestManager_, Request::getSecurityQuestions());
}
Repo::Acknowledgement Repo::submitSecurityQuestions(const SubmitSecurityQuestionsRequestModel& m) {
  return request<EmptyResponseModel>(*requestManager_, Request::submitSecurityQuestions(m));
}

Repo::Acknowledgement Repo::updateDeviceUDID(const UpdateDeviceUDIDRequestModel& m) {
  // The device and password item calls follow the same pattern as the verification calls above.
  return request<EmptyResponseModel>(*requestManager_, Request::updateDeviceUDID(m));
}
Repo::Acknowledgement Repo::submitUpdatePassword(const UpdatePasswordRequestModel& m) {
  return request<EmptyResponseModel>(*requestManager_, Request::submitUpdatePassword(m));
}

}  // namespace talvex
