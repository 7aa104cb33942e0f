// The records of the update flow's hub and verification calls, with their body maps. An item
// travels as its wire number; the password and same-device bodies name it "updateStepId", the
// others "updateStep".
// Plain values.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_REQUEST_MODELS_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_REQUEST_MODELS_H_

#include <cstdint>
#include <string>

#include <vector>

#include "TalvexFramework/core/config/talvex_update_types.h"
#include "TalvexFramework/networking/request/parameter_value.h"
#include "TalvexFramework/steps/contact_credentials/security_question_model.h"
#include "TalvexFramework/steps/contact_credentials/send_location_info_request_model.h"
#include "TalvexFramework/steps/documents_face/capture/upload_document_request_model.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_request_models.h"
#include "TalvexFramework/steps/documents_face/passport/passport_request_models.h"

namespace talvex {

// Query only: "updateStep".
struct GetUpdateAuthenticationSecurityQuestionRequstModel {
  TalvexUpdateTypes updateStpe = TalvexUpdateTypes::nationalID;
};

// {"securityQuestionId": id, "answer": text, "updateStep": n}.
struct VerifyUpdateAuthenticationSecurityQuestionRequestModel {
  std::int64_t id = 0;
  std::string answer;
  TalvexUpdateTypes updateStpe = TalvexUpdateTypes::nationalID;

  Parameters parameters() const {
    return Parameters{{"securityQuestionId", id}, {"answer", answer}, {"updateStep", rawValue(updateStpe)}};
  }
};

// Path only: "/update/UpdateRequest/Initialize/<n>".
struct InitializeUpdateRequestRequestModel {
  TalvexUpdateTypes step = TalvexUpdateTypes::nationalID;
};

// Query only: "updateStep".
struct GetUpdateAuthenticationRequestModel {
  TalvexUpdateTypes step = TalvexUpdateTypes::nationalID;
};

// {"imei": text, "isFromWeb": Boolean, "updateStepId": n}.
struct SameUDIDUpdateAuthenticationRequestModel {
  std::string imei;
  bool isFromWeb = false;
  TalvexUpdateTypes updateStep = TalvexUpdateTypes::nationalID;

  Parameters parameters() const {
    return Parameters{{"imei", imei}, {"isFromWeb", isFromWeb}, {"updateStepId", rawValue(updateStep)}};
  }
};

// Query only: "updateStep".
struct SendUpdateEmailAuthenticationEmailOtpRequestModel {
  TalvexUpdateTypes updateStpe = TalvexUpdateTypes::nationalID;
};

// {"otp": text, "updateStep": n}, and "updateStep" in the query too.
struct VerifyUpdateAuthenticationEmailOtpRequestModel {
  TalvexUpdateTypes updateStpe = TalvexUpdateTypes::nationalID;
  std::string otp;

  Parameters parameters() const { return Parameters{{"otp", otp}, {"updateStep", rawValue(updateStpe)}}; }
};

// {"password": text, "updateStepId": n}.
struct PasswordUpdateAuthenticationRequestModel {
  std::string password;
  TalvexUpdateTypes updateStep = TalvexUpdateTypes::nationalID;

  Parameters parameters() const { return Parameters{{"password", password}, {"updateStepId", rawValue(updateStep)}}; }
};

// {"updateStep": n}.
struct SendUpdatePhoneAuthenticationOtpRequestModel {
  TalvexUpdateTypes updateStep = TalvexUpdateTypes::nationalID;

  Parameters parameters() const { return Parameters{{"updateStep", rawValue(updateStep)}}; }
};

// {"otp": text, "updateStep": n}.
struct VerifyUpdateAuthenticationPhoneOtpRequestModel {
  std::string otp;
  TalvexUpdateTypes updateStep = TalvexUpdateTypes::nationalID;

  Parameters parameters() const { return Parameters{{"otp", otp}, {"updateStep", rawValue(updateStep)}}; }
};

// The code send replies: where the code went, as the server writes it.
struct SendUpdateAuthenticationEmailOtpResponseModel {
  std::string email;
};
struct SendUpdateAuthenticationPhoneOtpResponseModel {
  std::string phoneNumber;
};

// The item updates' calls: the security questions, the passport, the location and the national
// ID. A document upload sends the image text and, when the screen has one, the customer id; never
// an update step.

// The answers, sent as the encoded array itself: [{"securityQuestionId": id, "answer": text}, ...].
struct SubmitSecurityQuestionsRequestModel {
  std::vector<AnswerdQuestionModel> questions;
};
// The three document uploads, each a case of its own over the shared upload record.
struct UploadFrontImageRequest {
  UploadDocumentRequestModel requestModel;
};
struct UploadBackImageRequest {
  UploadDocumentRequestModel requestModel;
};
struct UploadPassportImageRequest {
  UploadDocumentRequestModel requestModel;
};
// No payload: the back side's approval and the list of questions on offer.
struct ApproveBackImageRequest {};
struct GetSecurityQuestionsRequest {};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_REQUEST_MODELS_H_
