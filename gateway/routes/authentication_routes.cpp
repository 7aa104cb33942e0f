// The authentication checks of the level of trust. The gateway plays one returning applicant whose
// password, one-time codes, security answer and document are known here; the device, the place
// and the face pass whenever the request carries them in the expected form.
//
// Per session (key "authentication"): the codes sent by phone and by e-mail, and the id of the
// question asked. A code is only good after it was sent; an answer only for the question asked.
#include <cctype>
#include <charconv>
#include <string>

#include "gateway/routes/authentication_demo_applicant.h"
#include "gateway/routes/route_module.h"

namespace talvex::gateway {

namespace {

using nlohmann::json;

// Key of this module's part of the session object; the other route modules keep their state under
// their own keys in the same object.
constexpr const char* kArea = "authentication";

// Returns the module's area and creates it on first use. A missing key (null) or a value of any
// other type becomes an empty object, so later lookups and writes always see an object.
json& state(json& session) {
  json& area = session[kArea];
  if (!area.is_object()) area = json::object();
  return area;
}

// Checks only the form, not the value. The whole text must read as one number: "30.05" and "-31.2"
// pass, while "30.05x", " 30" and "" are refused, because `end` must reach the last character.
bool isDecimal(const std::string& text) {
  if (text.empty()) return false;
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Checks only the alphabet and the length; nothing is decoded. Example: "QQ==" has length 4, and
// its '=' at indexes 2 and 3 satisfies i + 2 >= 4, so it passes. "Q=QQ" is refused, because its
// '=' is at index 1.
bool isBase64(const std::string& text) {
  if (text.empty() || text.size() % 4 != 0) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool padding = c == '=' && i + 2 >= text.size();
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || padding)) return false;
  }
  return true;
}

// The empty-object reply that every passing check here returns.
ScriptedReply accepted() { return jsonReply(json::object()); }

// Sending a code: the demo applicant's code is "sent" on `channel`.
RouteHandler sendCode(const char* channel) {
  // `channel` points to a literal from registerAuthenticationRoutes, so it outlives the handler.
  // Sending again only rewrites the same fixed code.
  return [channel](const RouteCall&, json& session) {
    state(session)[channel] = demo::kOneTimeCode;
    return accepted();
  };
}

RouteHandler verifyCode(const char* channel) {
  return [channel](const RouteCall& call, json& session) {
    const json& area = state(session);
    const json& body = call.bodyJson();
    const std::string* otp = textField(body, "otp");
    // A code never sent is reported before the otp is compared, so even the right code is refused
    // with kNoCodeSent. The stored code is not erased after a match, so it verifies again.
    if (!area.contains(channel)) return messageReply(400, demo::kNoCodeSent);
    if (!otp || *otp != area[channel].get<std::string>()) return messageReply(400, demo::kWrongCode);
    return accepted();
  };
}

}  // namespace

void registerAuthenticationRoutes(RouteTable& table) {
  // Phone and e-mail codes are stored under separate keys, so a code sent by phone does not
  // satisfy the e-mail check.
  table.add(
      {"GET", "/authentication/PhoneOtpAuthentication/SendPhoneOtp", TokenRule::sessionToken, sendCode("phoneCode")});
  table.add(
      {"GET", "/authentication/EmailOtpAuthentication/SendEmailOtp", TokenRule::sessionToken, sendCode("emailCode")});
  table.add({"POST", "/authentication/PhoneOtpAuthentication/VerifyPhoneOtp", TokenRule::sessionToken,
             verifyCode("phoneCode")});
  table.add({"POST", "/authentication/EmailOtpAuthentication/VerifyEmailOtp", TokenRule::sessionToken,
             verifyCode("emailCode")});
  table.add({"POST", "/authentication/PasswordAuthentication/VerifyPassword", TokenRule::sessionToken,
             [](const RouteCall& call, json&) {
               const json& body = call.bodyJson();
               const std::string* password = textField(body, "password");
               if (!password || *password != demo::kPassword) return messageReply(400, demo::kWrongPassword);
               return accepted();
             }});
  table.add({"GET", "/authentication/CheckSecurityQuestions/GetRandomQuestion", TokenRule::sessionToken,
             [](const RouteCall&, json& session) {
               // Recording the id is what lets Validate accept an answer afterwards; Validate
               // refuses every answer until this route has run.
               state(session)["question"] = demo::kQuestionId;
               return jsonReply({{"id", demo::kQuestionId}, {"question", demo::kQuestion}});
             }});
  table.add({"POST", "/authentication/CheckSecurityQuestions/Validate", TokenRule::sessionToken,
             [](const RouteCall& call, json& session) {
               const json& body = call.bodyJson();
               const json& area = state(session);
               const std::string* answer = textField(body, "answer");
               // The id must be an integer equal to the one asked. For example,
               // {"securityQuestionId":7,"answer":"Nile School"} passes after GetRandomQuestion,
               // but "7" given as text is refused.
               const bool asked =
                   area.contains("question") && body.is_object() && body.contains("securityQuestionId") &&
                   body["securityQuestionId"].is_number_integer() && body["securityQuestionId"] == area["question"];
               if (!asked || !answer || *answer != demo::kAnswer) return messageReply(400, demo::kWrongAnswer);
               return accepted();
             }});
  table.add({"POST", "/authentication/CheckDevice/CheckDeviceInfo", TokenRule::sessionToken,
             [](const RouteCall& call, json&) {
               const json& body = call.bodyJson();
               const std::string* imei = textField(body, "imei");
               // A missing "isFromWeb" counts as not from the app; the IMEI must also be present
               // and non-empty.
               const bool fromApp = body.is_object() && body.contains("isFromWeb") && body["isFromWeb"] == false;
               if (!imei || imei->empty() || !fromApp) return messageReply(400, demo::kOtherDevice);
               return accepted();
             }});
  table.add({"POST", "/authentication/CheckLocationWithRange/CheckLocationInfo", TokenRule::sessionToken,
             [](const RouteCall& call, json&) {
               const json& body = call.bodyJson();
               const std::string* latitude = textField(body, "latitude");
               const std::string* longitude = textField(body, "longitude");
               // Both coordinates must come as text that reads whole as a number; any such pair is
               // accepted, with no range applied.
               if (!latitude || !longitude || !isDecimal(*latitude) || !isDecimal(*longitude)) {
                 return messageReply(400, demo::kLocationOutOfRange);
               }
               return accepted();
             }});
  table.add({"POST", "/authentication/UserFaceAuthentication/CheckUserFace", TokenRule::sessionToken,
             [](const RouteCall& call, json&) {
               const json& body = call.bodyJson();
               const std::string* image = textField(body, "image");
               // The picture's Base64 form is enough; its contents are never compared.
               if (!image || !isBase64(*image)) return messageReply(400, demo::kFaceNotMatched);
               return accepted();
             }});
  table.add({"POST", "/authentication/NationalIdAndPassportExpiration/CheckNationIDAndPassportInfo",
             TokenRule::sessionToken, [](const RouteCall&, json&) { return accepted(); }});
}

}  // namespace talvex::gateway
