// The records of the update flow's hub and verification calls, with their body maps. An item
// travels as its wire number; the password and same-device bodies name it "updateStepId", the
// others "updateStep".
// Plain values.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_REQUEST_MODELS_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_REQUEST_MODELS_H_

#include <cstdint>
#include <string>

#include "TalvexFramework/core/config/talvex_update_types.h"
#include "TalvexFramework/networking/request/parameter_value.h"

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

  Parameters parameters() const {
    return Parameters{{"password", password}, {"updateStepId", rawValue(updateStep)}};
  }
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

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_REQUEST_MODELS_H_
