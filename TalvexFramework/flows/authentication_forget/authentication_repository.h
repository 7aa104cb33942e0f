// The authentication mode's repository: one operation per server call of AuthenticationRequest.
// The registry holds it under "AuthenticationRepository"; the authentication use cases are built
// over it.
//
// Thread contract: every operation may be called on any thread and reads the session token when
// it is called; replies arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_REPOSITORY_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_REPOSITORY_H_

#include <memory>

#include "TalvexFramework/flows/authentication_forget/authentication_request_models.h"
#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/steps/contact_credentials/security_question_model.h"
#include "TalvexFramework/steps/contact_credentials/send_location_info_request_model.h"
#include "TalvexFramework/steps/documents_face/capture/upload_document_request_model.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

class RequestManagerProtocol;

// Every call fails as the request pipeline makes it fail; nothing is retried or mapped here.
class AuthenticationRepository {
 public:
  using Acknowledgement = platform::reactive::AnyPublisher<EmptyResponseModel>;

  virtual ~AuthenticationRepository() = default;

  virtual Acknowledgement authenticatePassword(const AuthenticatePasswordRequestModel& requestModel) = 0;
  virtual Acknowledgement verifyPhoneOtp(const VerifyAuthenticationPhoneOtpRequestModel& requestModel) = 0;
  virtual Acknowledgement verifyEmailOtp(const VerifyAuthenticationEmailOtpRequestModel& requestModel) = 0;
  virtual Acknowledgement authenticateDeviceLocation(const SendLocationInfoRequestModel& requestModel) = 0;
  virtual Acknowledgement validateSecurityQuestion(const VerifySecurityQuestionRequestModel& requestModel) = 0;
  virtual Acknowledgement authenticateFace(const UploadDocumentRequestModel& requestModel) = 0;
  virtual Acknowledgement authenticateWithSameUDID(const SameUDIDAuthenticationRequestModel& requestModel) = 0;
  virtual Acknowledgement initializeAuthenticationRequest() = 0;
  virtual Acknowledgement sendEmailOtp() = 0;
  virtual Acknowledgement sendPhoneOtp() = 0;
  // A reply that is no question record fails with a decoding error.
  virtual platform::reactive::AnyPublisher<SecurityQuestionModel> getSecurityQuestion() = 0;
  virtual Acknowledgement authenticateIDOrPassportExpiration() = 0;
};

class AuthenticationRepositoryImpl final : public AuthenticationRepository {
 public:
  explicit AuthenticationRepositoryImpl(std::shared_ptr<RequestManagerProtocol> requestManager)
      : requestManager_(std::move(requestManager)) {}

  Acknowledgement authenticatePassword(const AuthenticatePasswordRequestModel& requestModel) override;
  Acknowledgement verifyPhoneOtp(const VerifyAuthenticationPhoneOtpRequestModel& requestModel) override;
  Acknowledgement verifyEmailOtp(const VerifyAuthenticationEmailOtpRequestModel& requestModel) override;
  Acknowledgement authenticateDeviceLocation(const SendLocationInfoRequestModel& requestModel) override;
  Acknowledgement validateSecurityQuestion(const VerifySecurityQuestionRequestModel& requestModel) override;
  Acknowledgement authenticateFace(const UploadDocumentRequestModel& requestModel) override;
  Acknowledgement authenticateWithSameUDID(const SameUDIDAuthenticationRequestModel& requestModel) override;
  Acknowledgement initializeAuthenticationRequest() override;
  Acknowledgement sendEmailOtp() override;
  Acknowledgement sendPhoneOtp() override;
  platform::reactive::AnyPublisher<SecurityQuestionModel> getSecurityQuestion() override;
  Acknowledgement authenticateIDOrPassportExpiration() override;

  const std::shared_ptr<RequestManagerProtocol>& requestManager() const { return requestManager_; }

 private:
  const std::shared_ptr<RequestManagerProtocol> requestManager_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_REPOSITORY_H_
