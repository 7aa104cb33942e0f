// The update flow's repository: one operation per server call of UpdateRequest. The registry holds
// it under "UpdateRerpository"; the update use cases are built over it.
//
// Thread contract: every operation may be called on any thread and reads the session token when
// it is called; replies arrive on the URL session's queue.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_REPOSITORY_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_REPOSITORY_H_

#include <memory>
#include <vector>

#include "TalvexFramework/flows/checks/update_device_udid_request_model.h"
#include "TalvexFramework/flows/checks/update_password_request_model.h"
#include "TalvexFramework/flows/update/hub/update_request_models.h"
#include "TalvexFramework/flows/update/hub/update_step_kinds.h"
#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/steps/contact_credentials/security_question_model.h"
#include "TalvexFramework/steps/documents_face/capture/upload_document_request_model.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

// Declares the update flow's server operations as an abstract interface, each returning a
// publisher that delivers a typed reply or, through Acknowledgement, an EmptyResponseModel for
// calls whose success carries no data. Callers hold UpdateRerpository; UpdateRerpositoryImpl is
// the concrete class, built from a shared RequestManagerProtocol that it keeps for its whole life
// and exposes read-only. A forward declaration of RequestManagerProtocol is enough here because
// the header holds it only through a shared_ptr.
class RequestManagerProtocol;

// Every call fails as the request pipeline makes it fail; nothing is retried or mapped here.
class UpdateRerpository {
 public:
  using Acknowledgement = platform::reactive::AnyPublisher<EmptyResponseModel>;

  // Virtual so that destroying an implementation through a base pointer, such as a shared_ptr to
  // UpdateRerpository, runs the derived destructor and releases its request manager reference.
  virtual ~UpdateRerpository() = default;

  // Takes no input, so this request carries no update step; the reply is the list of steps of the
  // current update request.
  virtual platform::reactive::AnyPublisher<std::vector<UpdateStepModel>> getUpdateConfigurations() = 0;
  // Asks which verification the server requires before the item in the request model may change;
  // the reply type tells the caller which of the gate calls below to make.
  virtual platform::reactive::AnyPublisher<UpdateAuthenticationTypeResponseModel> getUpdateAuthenticationType(
      const GetUpdateAuthenticationRequestModel& requestModel) = 0;
  // An Acknowledgement succeeds only by emitting the empty model, so callers can learn only
  // whether the call succeeded.
  virtual Acknowledgement initializeUpdateRequest(const InitializeUpdateRequestRequestModel& requestModel) = 0;
  virtual Acknowledgement validateSecurityQuestion(
      const VerifyUpdateAuthenticationSecurityQuestionRequestModel& requestModel) = 0;
  // Returns one question the user must answer to pass the verification gate, unlike
  // getSecurityQuestions, which returns the whole list offered when the questions themselves are
  // updated.
  virtual platform::reactive::AnyPublisher<SecurityQuestionModel> getSecurityQuestion(
      const GetUpdateAuthenticationSecurityQuestionRequstModel& requestModel) = 0;
  virtual Acknowledgement validateDeviceUDID(const SameUDIDUpdateAuthenticationRequestModel& requestModel) = 0;
  // authenticateFace and the three document uploads all take UploadDocumentRequestModel; only the
  // method called tells them apart, so passing the record to the wrong one sends it to the wrong
  // endpoint.
  virtual Acknowledgement authenticateFace(const UploadDocumentRequestModel& requestModel) = 0;
  // The reply carries the e-mail address the code went to, as the server writes it; sendPhoneOtp's
  // reply carries the phone number in the same way.
  virtual platform::reactive::AnyPublisher<SendUpdateAuthenticationEmailOtpResponseModel> sendEmailOtp(
      const SendUpdateEmailAuthenticationEmailOtpRequestModel& requestModel) = 0;
  virtual Acknowledgement verifyEmailOtp(const VerifyUpdateAuthenticationEmailOtpRequestModel& requestModel) = 0;
  // Checks the password the user already has as a verification gate; setting a new password is
  // submitUpdatePassword.
  virtual Acknowledgement authenticatePassword(const PasswordUpdateAuthenticationRequestModel& requestModel) = 0;
  virtual Acknowledgement verifyPhoneOtp(const VerifyUpdateAuthenticationPhoneOtpRequestModel& requestModel) = 0;
  virtual platform::reactive::AnyPublisher<SendUpdateAuthenticationPhoneOtpResponseModel> sendPhoneOtp(
      const SendUpdatePhoneAuthenticationOtpRequestModel& requestModel) = 0;

  // The item updates' calls.
  virtual Acknowledgement updatLocationInfo(const SendLocationInfoRequestModel& requestModel) = 0;
  virtual platform::reactive::AnyPublisher<UploadNationalIdImageResponseModel> uploadFrontImage(
      const UploadDocumentRequestModel& requestModel) = 0;
  virtual Acknowledgement approveFrontImage(const ApproveFrontNationalIdRequestModel& requestModel) = 0;
  virtual platform::reactive::AnyPublisher<UploadNationalIdImageResponseModel> uploadBackImage(
      const UploadDocumentRequestModel& requestModel) = 0;
  // Takes no input, unlike approveFrontImage and approvePassportImage, so the back side's approval
  // sends nothing with it.
  virtual Acknowledgement approveBackImage() = 0;
  virtual platform::reactive::AnyPublisher<UploadPassportImageResponseModel> uploadPassportImage(
      const UploadDocumentRequestModel& requestModel) = 0;
  virtual Acknowledgement approvePassportImage(const ApprovePassportRequestModel& requestModel) = 0;
  // The list of questions on offer, which the user answers and sends back through
  // submitSecurityQuestions.
  virtual platform::reactive::AnyPublisher<std::vector<SecurityQuestionModel>> getSecurityQuestions() = 0;
  virtual Acknowledgement submitSecurityQuestions(const SubmitSecurityQuestionsRequestModel& requestModel) = 0;
  // The items that change one value at once.
  virtual Acknowledgement updateDeviceUDID(const UpdateDeviceUDIDRequestModel& requestModel) = 0;
  // Sets the new password, after the verification gate, rather than checking the current one as
  // authenticatePassword does.
  virtual Acknowledgement submitUpdatePassword(const UpdatePasswordRequestModel& requestModel) = 0;
};

// final, so none of these overrides can be replaced again by a subclass.
class UpdateRerpositoryImpl final : public UpdateRerpository {
 public:
  // The pointer is moved into the member and stored as given; the constructor does no null check.
  explicit UpdateRerpositoryImpl(std::shared_ptr<RequestManagerProtocol> requestManager)
      : requestManager_(std::move(requestManager)) {}

  platform::reactive::AnyPublisher<std::vector<UpdateStepModel>> getUpdateConfigurations() override;
  platform::reactive::AnyPublisher<UpdateAuthenticationTypeResponseModel> getUpdateAuthenticationType(
      const GetUpdateAuthenticationRequestModel& requestModel) override;
  Acknowledgement initializeUpdateRequest(const InitializeUpdateRequestRequestModel& requestModel) override;
  Acknowledgement validateSecurityQuestion(
      const VerifyUpdateAuthenticationSecurityQuestionRequestModel& requestModel) override;
  platform::reactive::AnyPublisher<SecurityQuestionModel> getSecurityQuestion(
      const GetUpdateAuthenticationSecurityQuestionRequstModel& requestModel) override;
  Acknowledgement validateDeviceUDID(const SameUDIDUpdateAuthenticationRequestModel& requestModel) override;
  Acknowledgement authenticateFace(const UploadDocumentRequestModel& requestModel) override;
  platform::reactive::AnyPublisher<SendUpdateAuthenticationEmailOtpResponseModel> sendEmailOtp(
      const SendUpdateEmailAuthenticationEmailOtpRequestModel& requestModel) override;
  Acknowledgement verifyEmailOtp(const VerifyUpdateAuthenticationEmailOtpRequestModel& requestModel) override;
  Acknowledgement authenticatePassword(const PasswordUpdateAuthenticationRequestModel& requestModel) override;
  Acknowledgement verifyPhoneOtp(const VerifyUpdateAuthenticationPhoneOtpRequestModel& requestModel) override;
  platform::reactive::AnyPublisher<SendUpdateAuthenticationPhoneOtpResponseModel> sendPhoneOtp(
      const SendUpdatePhoneAuthenticationOtpRequestModel& requestModel) override;

  // The item updates' calls.
  Acknowledgement updatLocationInfo(const SendLocationInfoRequestModel& requestModel) override;
  platform::reactive::AnyPublisher<UploadNationalIdImageResponseModel> uploadFrontImage(
      const UploadDocumentRequestModel& requestModel) override;
  Acknowledgement approveFrontImage(const ApproveFrontNationalIdRequestModel& requestModel) override;
  platform::reactive::AnyPublisher<UploadNationalIdImageResponseModel> uploadBackImage(
      const UploadDocumentRequestModel& requestModel) override;
  Acknowledgement approveBackImage() override;
  platform::reactive::AnyPublisher<UploadPassportImageResponseModel> uploadPassportImage(
      const UploadDocumentRequestModel& requestModel) override;
  Acknowledgement approvePassportImage(const ApprovePassportRequestModel& requestModel) override;
  platform::reactive::AnyPublisher<std::vector<SecurityQuestionModel>> getSecurityQuestions() override;
  Acknowledgement submitSecurityQuestions(const SubmitSecurityQuestionsRequestModel& requestModel) override;
  Acknowledgement updateDeviceUDID(const UpdateDeviceUDIDRequestModel& requestModel) override;
  Acknowledgement submitUpdatePassword(const UpdatePasswordRequestModel& requestModel) override;

  // Returns a const reference, so a caller may copy the pointer to share ownership but cannot
  // reseat the member.
  const std::shared_ptr<RequestManagerProtocol>& requestManager() const { return requestManager_; }

 private:
  // A const member is set once, in the constructor; it also deletes the class's copy assignment,
  // though copy construction still works.
  const std::shared_ptr<RequestManagerProtocol> requestManager_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_REPOSITORY_H_
