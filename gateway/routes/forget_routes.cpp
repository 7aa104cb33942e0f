// The forget flow's routes: the steps an applicant may take, the step token for a national-ID or
// passport number, the forget request of a step, the password and e-mail code checks, and the new
// password, device and location.
//
// Every forget call carries the forget session token; the step token that
// "/Auth/GenerateForgetRequestTokenForStep" hands out is refused wherever it is sent. State per
// session, under "forget": the step being replaced and how far its checks went.
#include <memory>
#include <string>

#include "gateway/internal/sessions.h"
#include "gateway/routes/route_module.h"

namespace talvex::gateway {

using nlohmann::json;

namespace {

// The step kinds the token route accepts; defaultForgetSteps lists the same five ids.
constexpr int kKinds[] = {3, 4, 5, 6, 8};
// The only kind whose flow runs through the e-mail code and the new password.
constexpr int kPasswordKind = 8;

// Only JSON integers match: the string "8" and the float 8.5 are refused.
bool isKind(const json& value) {
  if (!value.is_number_integer()) return false;
  for (int kind : kKinds) {
    if (value.get<long long>() == kind) return true;
  }
  return false;
}

// The key must hold a string, non-empty unless `nonEmpty` is false; a number under the key fails.
bool isText(const json& body, const char* key, bool nonEmpty = true) {
  auto it = body.find(key);
  return it != body.end() && it->is_string() && (!nonEmpty || !it->get_ref<const std::string&>().empty());
}

// Exactly six ASCII digits: "012345" passes, "12345" and "12a456" fail.
bool isSixDigits(std::string_view code) {
  if (code.size() != 6) return false;
  for (char c : code) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The step tokens handed out so far (guarded by the gateway's lock, like every handler).
struct StepTokens {
  // Each token handed out is added here, and forgetCall refuses any call carrying one of them.
  internal::IssuedTokens issued;
  // Pre-incremented when a token is made, so the first token ends in 1.
  unsigned long long count = 0;
};

using Handler = std::function<ScriptedReply(const RouteCall&, json& forget)>;

// A forget call: refused with the step token, else `handler` with the session's forget state.
RouteHandler forgetCall(const std::shared_ptr<StepTokens>& tokens, Handler handler) {
  // Every route from one registerForgetRoutes call captures the same shared StepTokens, so a token
  // issued by one is seen by all.
  return [tokens, handler = std::move(handler)](const RouteCall& call, json& session) {
    // Checked before the session is touched, so a refused call changes no forget state.
    if (tokens->issued.contains(call.token)) {
      return messageReply(401, "The step token is not accepted here; send the session token");
    }
    // Repaired to an object, so handlers can read it with value() and assign flags.
    json& forget = session["forget"];
    if (!forget.is_object()) forget = json::object();
    return handler(call, forget);
  };
}

// The opened forget request of the session for `kind` (any kind when 0), or a refusal.
std::optional<ScriptedReply> requireOpened(const json& forget, int kind = 0) {
  // "initialized" is false after the token route and true only after Initialize. The request stays
  // open until an Update clears the state.
  if (!forget.value("initialized", false)) return messageReply(400, "No forget request is open");
  // With kind 0 any open step passes. Otherwise the stored step must match: an open step 6 refuses
  // the password routes, which ask for 8.
  if (kind != 0 && forget.value("step", 0) != kind)
    return messageReply(400, "The open forget request is for another step");
  return std::nullopt;
}

// A fixed list. Step 6 has a null date, and steps 3 and 4 have no date key at all.
json defaultForgetSteps() {
  return json::array({{{"updateStepId", 8}, {"lastUpdatedDate", "2026-01-10T09:30:00"}},
                      {{"updateStepId", 5}, {"lastUpdatedDate", "2026-02-01T12:00:00"}},
                      {{"updateStepId", 6}, {"lastUpdatedDate", nullptr}},
                      {{"updateStepId", 3}},
                      {{"updateStepId", 4}}});
}

}  // namespace

void registerForgetRoutes(RouteTable& table) {
  // One StepTokens per registration, shared by every handler below.
  auto tokens = std::make_shared<StepTokens>();

  table.add({"GET", "/forget/ForgetRequest/GetCurrentRequestSteps", TokenRule::sessionToken,
             forgetCall(tokens, [](const RouteCall&, json&) { return jsonReply(defaultForgetSteps()); })});

  table.add({"POST", "/Auth/GenerateForgetRequestTokenForStep", TokenRule::sessionToken,
             forgetCall(tokens, [tokens](const RouteCall& call, json& forget) {
               const json& body = call.bodyJson();
               if (!body.is_object() || !isText(body, "nationalIdOrPassportNumber") || !body.contains("step") ||
                   !isKind(body["step"])) {
                 return messageReply(400, "A national ID or passport number and a forget step are required");
               }
               // The third token made is "gw-forget-step-3".
               std::string token = "gw-forget-step-" + std::to_string(++tokens->count);
               tokens->issued.add("step", token);
               // Replaces the whole forget state. This drops the checks of any earlier request,
               // and the new step stays unopened until Initialize.
               forget = json{{"step", body["step"].get<int>()}, {"initialized", false}};
               return jsonReply({{"token", token}, {"expirationDate", "2099-12-31T23:59:59"}});
             })});

  table.add({"POST", "/forget/ForgetRequest/Initialize/*", TokenRule::sessionToken,
             forgetCall(tokens, [](const RouteCall& call, json& forget) {
               const std::string_view prefix = "/forget/ForgetRequest/Initialize/";
               // The part of the route after the prefix, i.e. the wildcard segment.
               const std::string kind(call.route.substr(prefix.size()));
               // A plain text comparison: with step 8 stored, ".../Initialize/8" passes and
               // ".../Initialize/08" is refused.
               if (!forget.contains("step") || std::to_string(forget.value("step", 0)) != kind) {
                 return messageReply(400, "No step token was requested for this step");
               }
               // All check flags are reset here, so reopening a step starts its checks from
               // scratch.
               forget["initialized"] = true;
               forget["passwordChecked"] = false;
               forget["codeSent"] = false;
               forget["codeChecked"] = false;
               return jsonReply(json::object());
             })});

  table.add({"POST", "/forget/ForgetRequest/VerifyPassword", TokenRule::sessionToken,
             forgetCall(tokens, [](const RouteCall& call, json& forget) {
               const json& body = call.bodyJson();
               if (auto refused = requireOpened(forget)) return *refused;
               if (!body.is_object() || !isText(body, "password") || !body.contains("updateStepId") ||
                   body["updateStepId"] != forget["step"]) {
                 return messageReply(400, "A password for the open forget step is required");
               }
               forget["passwordChecked"] = true;
               return jsonReply(json::object());
             })});

  table.add({"GET", "/forget/ForgetPasswordInfo/GetDefaultEmail", TokenRule::sessionToken,
             forgetCall(tokens, [](const RouteCall&, json& forget) {
               if (auto refused = requireOpened(forget, kPasswordKind)) return *refused;
               return jsonReply({{"value", "applicant@example.com"}});
             })});

  table.add({"POST", "/forget/ForgetPasswordInfo/SendEmailOTP", TokenRule::sessionToken,
             forgetCall(tokens, [](const RouteCall&, json& forget) {
               if (auto refused = requireOpened(forget, kPasswordKind)) return *refused;
               forget["codeSent"] = true;
               return jsonReply(json::object());
             })});

  table.add({"POST", "/forget/ForgetPasswordInfo/ValidateEmailOTP", TokenRule::sessionToken,
             forgetCall(tokens, [](const RouteCall& call, json& forget) {
               const json& body = call.bodyJson();
               if (auto refused = requireOpened(forget, kPasswordKind)) return *refused;
               // SendEmailOTP must run first; it is the only place that sets "codeSent".
               if (!forget.value("codeSent", false)) return messageReply(400, "No code was sent");
               // Any six digits are accepted; no sent code is stored to compare against.
               if (!body.is_object() || !isText(body, "otp") || !isSixDigits(textOf(body, "otp"))) {
                 return messageReply(400, "The code is six digits");
               }
               forget["codeChecked"] = true;
               return jsonReply(json::object());
             })});

  table.add({"POST", "/forget/ForgetPasswordInfo/Update", TokenRule::sessionToken,
             forgetCall(tokens, [](const RouteCall& call, json& forget) {
               const json& body = call.bodyJson();
               if (auto refused = requireOpened(forget, kPasswordKind)) return *refused;
               if (!forget.value("codeChecked", false)) return messageReply(400, "The e-mail code was not checked");
               if (!body.is_object() || !isText(body, "newPassword") || !isText(body, "confirmedPassword") ||
                   body["newPassword"] != body["confirmedPassword"]) {
                 return messageReply(400, "The new password and its confirmation must match");
               }
               // Emptying the state closes the request, so another change needs a new step token
               // and Initialize.
               forget = json::object();
               return jsonReply(json::object());
             })});

  table.add({"POST", "/forget/ForgetDeviceInfo/Update", TokenRule::sessionToken,
             forgetCall(tokens, [](const RouteCall& call, json& forget) {
               const json& body = call.bodyJson();
               // Only an open request for step 5 passes.
               if (auto refused = requireOpened(forget, 5)) return *refused;
               // Set only by VerifyPassword after this request was opened.
               if (!forget.value("passwordChecked", false)) return messageReply(400, "The password was not checked");
               if (!body.is_object() || !isText(body, "deviceModel") || !isText(body, "manufacturerName") ||
                   !isText(body, "imei")) {
                 return messageReply(400, "The device model, maker and identifier are required");
               }
               forget = json::object();
               return jsonReply(json::object());
             })});

  table.add({"POST", "/forget/ForgetLocationInfo/Update", TokenRule::sessionToken,
             forgetCall(tokens, [](const RouteCall& call, json& forget) {
               const json& body = call.bodyJson();
               if (auto refused = requireOpened(forget, 6)) return *refused;
               if (!forget.value("passwordChecked", false)) return messageReply(400, "The password was not checked");
               // Only the presence of non-empty strings is required; they are not parsed as
               // numbers.
               if (!body.is_object() || !isText(body, "latitude") || !isText(body, "longitude")) {
                 return messageReply(400, "The latitude and longitude are required as texts");
               }
               // Closes the request in the same way as the other updates.
               forget = json::object();
               return jsonReply(json::object());
             })});
}

}  // namespace talvex::gateway
