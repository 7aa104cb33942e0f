/*
 * Carries out each repository operation by building the matching AuthenticationRequest case and
 * sending it through the shared request manager with request<T>. Every operation except
 * getSecurityQuestion expects EmptyResponseModel, so only success or failure reaches the caller.
 * The request value supplies the path, the method and the body. Nothing here adds headers, retries
 * calls or maps errors.
 */
#include "TalvexFramework/flows/authentication_forget/authentication_repository.h"

#include "TalvexFramework/flows/authentication_forget/authentication_request.h"
#include "TalvexFramework/networking/api/internal/api_request_json.h"
#include "TalvexFramework/networking/records/internal/response_models_json.h"
#include "TalvexFramework/networking/token/request_manager.h"
#include "TalvexFramework/steps/contact_credentials/internal/security_question_model_json.h"

namespace talvex {

using Repo = AuthenticationRepositoryImpl;
using Request = AuthenticationRequest;

// Each operation dereferences requestManager_ without a check, so the constructor's manager must
// not be null.
Repo::Acknowledgement Repo::authenticatePassword(const AuthenticatePasswordRequestModel& requestModel) {
  return request<EmptyResponseModel>(*requestManager_, Request::authenticatePassword(requestModel));
}
Repo::Acknowledgement Repo::verifyPhoneOtp(const VerifyAuthenticationPhoneOtpRequestModel& requestModel) {
  return request<EmptyResponseModel>(*requestManager_, Request::verifyPhoneOtp(requestModel));
}
Repo::Acknowledgement Repo::verifyEmailOtp(const VerifyAuthenticationEmailOtpRequestModel& requestModel) {
  return request<EmptyResponseModel>(*requestManager_, Request::verifyEmailOtp(requestModel));
}
Repo::Acknowledgement Repo::authenticateDeviceLocation(const SendLocationInfoRequestModel& requestModel) {
  return request<EmptyResponseModel>(*requestManager_, Request::authenticateDeviceLocation(requestModel));
}
Repo::Acknowledgement Repo::validateSecurityQuestion(const VerifySecurityQuestionRequestModel& requestModel) {
  return request<EmptyResponseModel>(*requestManager_, Request::validateSecurityQuestion(requestModel));
}
// The model's image is already the upload text made by faceUploadText in the use case, and the
// repository sends the model as it is.
Repo::Acknowledgement Repo::authenticateFace(const UploadDocumentRequestModel& requestModel) {
  return request<EmptyResponseModel>(*requestManager_, Request::authenticateFace(requestModel));
}
Repo::Acknowledgement Repo::authenticateWithSameUDID(const SameUDIDAuthenticationRequestModel& requestModel) {
  return request<EmptyResponseModel>(*requestManager_, Request::authenticateWithSameUDID(requestModel));
}
// Initialize and the ID/passport check go out as POST with no body, because their cases are empty
// tag structs with nothing to turn into parameters.
Repo::Acknowledgement Repo::initializeAuthenticationRequest() {
  return request<EmptyResponseModel>(*requestManager_, Request::initializeAuthenticationRequest());
}
// The two code sends are GET (see isPost), so no body is sent, yet the caller still gets only an
// acknowledgement.
Repo::Acknowledgement Repo::sendEmailOtp() {
  return request<EmptyResponseModel>(*requestManager_, Request::sendEmailOtp());
}
Repo::Acknowledgement Repo::sendPhoneOtp() {
  return request<EmptyResponseModel>(*requestManager_, Request::sendPhoneOtp());
}
// This is the only operation whose reply carries data. Its decoding into SecurityQuestionModel
// relies on the included security-question JSON support.
platform::reactive::AnyPublisher<SecurityQuestionModel> Repo::getSecurityQuestion() {
  return request<SecurityQuestionModel>(*requestManager_, Request::getSecurityQuestion());
}
Repo::Acknowledgement Repo::authenticateIDOrPassportExpiration() {
  return request<EmptyResponseModel>(*requestManager_, Request::authenticateIDOrPassportExpiration());
}

}  // namespace talvex
