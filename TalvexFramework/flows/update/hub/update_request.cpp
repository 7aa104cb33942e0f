/*
 * Builds UpdateRequest values, one static factory per server call, each wrapping its request model
 * in the Case variant, and derives every part of the HTTP request from the alternative held. path,
 * isPost, parameters, queryItems and isEncodable each inspect case_ on their own, so a new case
 * must be handled in each. path's visitor has no fallback branch and will not compile if a case is
 * missing. The other four fall back silently: POST, no body, no query and not encodable.
 */
#include "TalvexFramework/flows/update/hub/update_request.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/networking/request/internal/encodable_json.h"
#include "TalvexFramework/steps/contact_credentials/internal/security_question_model_json.h"

namespace talvex {

using Request = UpdateRequest;

Request Request::getSecurityQuestion(GetUpdateAuthenticationSecurityQuestionRequstModel m) { return Request(m); }
Request Request::validateSecurityQuestion(VerifyUpdateAuthenticationSecurityQuestionRequestModel m) {
  return Request(std::move(m));
}
Request Request::initializeUpdateRequest(InitializeUpdateRequestRequestModel m) { return Request(m); }
Request Request::getUpdateAuthenticationType(GetUpdateAuthenticationRequestModel m) { return Request(m); }
Request Request::validateDeviceUDID(SameUDIDUpdateAuthenticationRequestModel m) { return Request(std::move(m)); }
// The bare UploadDocumentRequestModel alternative is reached only from here, so in path it always
// means the face check.
Request Request::authenticateFace(UploadDocumentRequestModel m) { return Request(std::move(m)); }
Request Request::sendEmailOtp(SendUpdateEmailAuthenticationEmailOtpRequestModel m) { return Request(m); }
Request Request::verifyEmailOtp(VerifyUpdateAuthenticationEmailOtpRequestModel m) { return Request(std::move(m)); }
Request Request::authenticatePassword(PasswordUpdateAuthenticationRequestModel m) { return Request(std::move(m)); }
Request Request::sendPhoneOtp(SendUpdatePhoneAuthenticationOtpRequestModel m) { return Request(m); }
Request Request::verifyPhoneOtp(VerifyUpdateAuthenticationPhoneOtpRequestModel m) { return Request(std::move(m)); }
// GetUpdateConfigurations is an empty tag because this call has no input yet still needs its own
// alternative.
Request Request::getUpdateConfigurations() { return Request(GetUpdateConfigurations{}); }
Request Request::updateDeviceUDID(UpdateDeviceUDIDRequestModel m) { return Request(std::move(m)); }
Request Request::submitUpdatePassword(UpdatePasswordRequestModel m) { return Request(std::move(m)); }

// The item updates' calls.
Request Request::updatLocationInfo(SendLocationInfoRequestModel m) { return Request(std::move(m)); }
// Wrapped because the three uploads share one record type; a std::variant cannot be built from, or
// visited by, a type that appears in it more than once.
Request Request::uploadFrontImage(UploadDocumentRequestModel m) {
  return Request(UploadFrontImageRequest{std::move(m)});
}
Request Request::approveFrontImage(ApproveFrontNationalIdRequestModel m) { return Request(std::move(m)); }
Request Request::uploadBackImage(UploadDocumentRequestModel m) { return Request(UploadBackImageRequest{std::move(m)}); }
Request Request::uploadPassportImage(UploadDocumentRequestModel m) {
  return Request(UploadPassportImageRequest{std::move(m)});
}
Request Request::approvePassportImage(ApprovePassportRequestModel m) { return Request(std::move(m)); }
Request Request::submitSecurityQuestions(SubmitSecurityQuestionsRequestModel m) { return Request(std::move(m)); }
// ApproveBackImageRequest and GetSecurityQuestionsRequest are empty tags for the same reason as
// GetUpdateConfigurations.
Request Request::approveBackImage() { return Request(ApproveBackImageRequest{}); }
Request Request::getSecurityQuestions() { return Request(GetSecurityQuestionsRequest{}); }

// Each alternative maps to exactly one fixed path, except the initialize case, which appends the
// item's number.
std::string Request::path() const {
  return std::visit(
      Overloaded{
          [](const GetUpdateAuthenticationSecurityQuestionRequstModel&) -> std::string {
            return "/update/SecurityQuestionsUpdateAuthentication/GetSecurityQuestion";
          },
          [](const VerifyUpdateAuthenticationSecurityQuestionRequestModel&) -> std::string {
            return "/update/SecurityQuestionsUpdateAuthentication/VerifySecurityQuestion";
          },
          [](const InitializeUpdateRequestRequestModel& m) -> std::string {
            // The item's wire number, from rawValue, becomes the last path segment in decimal;
            // this case has no body and no query, so the path alone carries the item.
            return "/update/UpdateRequest/Initialize/" + std::to_string(rawValue(m.step));
          },
          [](const GetUpdateAuthenticationRequestModel&) -> std::string {
            return "/update/UpdateRequest/GetUpdateVerificationMethod";
          },
          [](const SameUDIDUpdateAuthenticationRequestModel&) -> std::string {
            return "/update/DeviceUpdateAuthentication/ValidateUpdatedDeviceInfo";
          },
          [](const UploadDocumentRequestModel&) -> std::string {
            // Only authenticateFace reaches this branch, because the three document uploads are
            // wrapped in their own structs.
            return "/update/UserFaceUpdateAuthentication/CheckUserFace";
          },
          [](const SendUpdateEmailAuthenticationEmailOtpRequestModel&) -> std::string {
            return "/update/EmailUpdateAuthentication/SendVerifyEmailOtp";
          },
          [](const VerifyUpdateAuthenticationEmailOtpRequestModel&) -> std::string {
            return "/update/EmailUpdateAuthentication/VerifyEmailOtp";
          },
          [](const PasswordUpdateAuthenticationRequestModel&) -> std::string {
            return "/update/PasswordUpdateAuthentication/VerifyPassword";
          },
          [](const SendUpdatePhoneAuthenticationOtpRequestModel&) -> std::string {
            return "/update/PhoneUpdateAuthentication/SendPhoneOtp";
          },
          [](const VerifyUpdateAuthenticationPhoneOtpRequestModel&) -> std::string {
            return "/update/PhoneUpdateAuthentication/VerifyPhoneOtp";
          },
          [](const GetUpdateConfigurations&) -> std::string { return "/update/UpdateRequest/GetCurrentRequestSteps"; },
          // The item updates' calls.
          [](const SendLocationInfoRequestModel&) -> std::string { return "/update/UpdateLocationInfo/Update"; },
          [](const UploadFrontImageRequest&) -> std::string { return "/update/UpdateNationalId/UploadFrontImage"; },
          [](const ApproveFrontNationalIdRequestModel&) -> std::string {
            return "/update/UpdateNationalId/ApproveFrontImage";
          },
          [](const UploadBackImageRequest&) -> std::string { return "/update/UpdateNationalId/UploadBackImage"; },
          [](const UploadPassportImageRequest&) -> std::string { return "/update/UpdatePassport/UploadPassportImage"; },
          [](const ApprovePassportRequestModel&) -> std::string { return "/update/UpdatePassport/Approve"; },
          [](const SubmitSecurityQuestionsRequestModel&) -> std::string {
            return "/update/UpdateSecurityQuestionsInfo/Update";
          },
          [](const ApproveBackImageRequest&) -> std::string { return "/update/UpdateNationalId/ApproveBackImage"; },
          [](const GetSecurityQuestionsRequest&) -> std::string {
            return "/update/UpdateSecurityQuestionsInfo/GetActiveSecurityQuestionsDropdown";
          },
          [](const UpdateDeviceUDIDRequestModel&) -> std::string { return "/update/UpdateDeviceInfo/Update"; },
          [](const UpdatePasswordRequestModel&) -> std::string { return "/update/UpdatePasswordInfo/Update"; },
      },
      case_);
}

// Lists the four GET cases by name; any other alternative, including any added later, is POST
// unless it is added here.
bool Request::isPost() const {
  return !std::holds_alternative<GetUpdateAuthenticationSecurityQuestionRequstModel>(case_) &&
         !std::holds_alternative<GetUpdateAuthenticationRequestModel>(case_) &&
         !std::holds_alternative<GetUpdateConfigurations>(case_) &&
         !std::holds_alternative<GetSecurityQuestionsRequest>(case_);
}

// The branches are compile-time tests checked in order, and the first match wins. A model with its
// own parameters() uses it. A wrapper whose requestModel has parameters(), as the upload wrappers
// hold, uses that. The security-question answers encode their vector. Every other case, such as
// InitializeUpdateRequestRequestModel, the query-only models and the empty tags, gives
// std::monostate, meaning no body.
RequestParameters Request::parameters() const {
  return std::visit(
      [](const auto& value) -> RequestParameters {
        using Value = std::decay_t<decltype(value)>;
        // A requires-expression, C++20, true when value.parameters() would compile for this
        // alternative; it never calls the function.
        if constexpr (requires { value.parameters(); }) {
          return value.parameters();
        } else if constexpr (requires { value.requestModel.parameters(); }) {
          return value.requestModel.parameters();
        } else if constexpr (std::is_same_v<Value, SubmitSecurityQuestionsRequestModel>) {
          // The body is the encoded array itself rather than a key map, which is why isEncodable
          // is true for this case and no other.
          return makeEncodable(value.questions);
        } else {
          return std::monostate{};
        }
      },
      case_);
}

// Must stay matched to the SubmitSecurityQuestionsRequestModel branch in parameters, the only case
// whose body is not a key map.
bool Request::isEncodable() const { return std::holds_alternative<SubmitSecurityQuestionsRequestModel>(case_); }

// Only the four named cases send "updateStep" in the query;
// VerifyUpdateAuthenticationEmailOtpRequestModel also sends it in its body through parameters(),
// so that call carries it twice. All others send an empty query.
QueryItems Request::queryItems() const {
  // Builds a one-item query whose value is the decimal string of the type's rawValue;
  // GetUpdateAuthenticationRequestModel supplies it from its field step, and the other three from
  // updateStpe.
  const auto step = [](TalvexUpdateTypes type) { return QueryItems{{"updateStep", std::to_string(rawValue(type))}}; };
  return std::visit(Overloaded{
                        [&](const GetUpdateAuthenticationSecurityQuestionRequstModel& m) { return step(m.updateStpe); },
                        [&](const GetUpdateAuthenticationRequestModel& m) { return step(m.step); },
                        [&](const SendUpdateEmailAuthenticationEmailOtpRequestModel& m) { return step(m.updateStpe); },
                        [&](const VerifyUpdateAuthenticationEmailOtpRequestModel& m) { return step(m.updateStpe); },
                        [](const auto&) { return QueryItems{}; },
                    },
                    case_);
}

}  // namespace talvex
