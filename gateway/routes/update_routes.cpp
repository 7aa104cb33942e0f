// The update flow: the hub's list, the update request of the picked item, the method that guards
// each item and the gates' checks. The gateway plays the returning applicant of the authentication
// checks (its password, code and security answer). The update session token carries the items the
// host asked for, so the list of that session is exactly those items; without them the list holds
// every item but the device (the hub adds that one itself). Each item is guarded by its own method,
// so that one walk over the list meets every gate.
//
// Per session (key "update"): the item whose update request is open, the codes sent and the
// question asked. The session tokens are numbered across the gateway, so each is new.
#include <cctype>
#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "gateway/routes/authentication_demo_applicant.h"
#include "gateway/routes/route_module.h"

namespace talvex::gateway {

namespace {

using nlohmann::json;

constexpr const char* kArea = "update";
constexpr const char* kNotOpened = "No update request is open for this item";
constexpr std::string_view kTokenPrefix = "gw-update-";

json& state(json& session) {
  json& area = session[kArea];
  if (!area.is_object()) area = json::object();
  return area;
}

// An item's wire number 1..8 read from text, or 0.
int itemNumber(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 8) return 0;
  return value;
}

// An item's wire number at `key` of an object body, or 0.
int itemField(const json& body, const char* key) {
  if (!body.is_object()) return 0;
  auto found = body.find(key);
  if (found == body.end() || !found->is_number_integer()) return 0;
  const auto value = found->get<long long>();
  return value >= 1 && value <= 8 ? static_cast<int>(value) : 0;
}

// The verification method of each item (1 password, 2 e-mail code, 3 security question, 4 same
// device, 5 phone code, 6 face), by wire number.
int methodOf(int item) {
  static constexpr int kMethods[] = {0, 6, 3, 5, 2, 4, 1, 3, 2};
  return kMethods[item];
}

bool isBase64(const std::string& text) {
  if (text.empty() || text.size() % 4 != 0) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool padding = c == '=' && i + 2 >= text.size();
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || padding)) return false;
  }
  return true;
}

ScriptedReply accepted() { return jsonReply(json::object()); }

// The items the session's token carries ("gw-update-<n>" or "gw-update-<n>-<i>.<i>..."); empty
// when it carries none.
std::vector<int> tokenItems(std::string_view token) {
  std::vector<int> items;
  if (!token.starts_with(kTokenPrefix)) return items;
  token.remove_prefix(kTokenPrefix.size());
  const auto dash = token.find('-');
  if (dash == std::string_view::npos) return items;
  token.remove_prefix(dash + 1);
  while (!token.empty()) {
    const auto dot = token.find('.');
    if (int item = itemNumber(token.substr(0, dot))) items.push_back(item);
    if (dot == std::string_view::npos) break;
    token.remove_prefix(dot + 1);
  }
  return items;
}

// The item whose update request the session has open, or 0.
int openItem(json& session) {
  const json& area = state(session);
  return area.contains("item") && area["item"].is_number_integer() ? area["item"].get<int>() : 0;
}

// A check of the open item: refused with `refusal` unless `passes`, and unless `item` is the item
// whose update request is open.
ScriptedReply check(json& session, int item, bool passes, const char* refusal) {
  if (item == 0 || item != openItem(session)) return messageReply(400, kNotOpened);
  return passes ? accepted() : messageReply(400, refusal);
}

RouteHandler sendCode(const char* channel, const char* key, const char* destination, bool stepInQuery) {
  return [=](const RouteCall& call, json& session) {
    const int item = stepInQuery ? itemNumber(call.queryValue("updateStep")) : itemField(call.bodyJson(), "updateStep");
    if (item == 0 || item != openItem(session)) return messageReply(400, kNotOpened);
    state(session)[channel] = demo::kOneTimeCode;
    return jsonReply({{key, destination}});
  };
}

RouteHandler verifyCode(const char* channel) {
  return [channel](const RouteCall& call, json& session) {
    const json& body = call.bodyJson();
    const std::string* otp = textField(body, "otp");
    const json& area = state(session);
    if (!area.contains(channel)) return messageReply(400, demo::kNoCodeSent);
    const bool right = otp && *otp == area[channel].get<std::string>();
    return check(session, itemField(body, "updateStep"), right, demo::kWrongCode);
  };
}

}  // namespace

void registerUpdateRoutes(RouteTable& table) {
  // The session token of the update flow; the items the host asked for travel inside it. Its
  // number counts the tokens this gateway handed out (guarded by the gateway's lock, like every
  // handler), so that no two calls share a token, whatever session they come from.
  auto issued = std::make_shared<unsigned long long>(0);
  table.add(
      {"POST", "/Auth/GenerateUpdateRequestSessionToken", TokenRule::none, [issued](const RouteCall& call, json&) {
         std::string token = std::string(kTokenPrefix) + std::to_string(++*issued);
         const json& body = call.bodyJson();
         if (body.is_object() && body.contains("updateSteps") && body["updateSteps"].is_array()) {
           std::string items;
           for (const json& step : body["updateSteps"]) {
             if (!step.is_number_integer() || step.get<long long>() < 1 || step.get<long long>() > 8) continue;
             if (!items.empty()) items += '.';
             items += std::to_string(step.get<int>());
           }
           if (!items.empty()) token += "-" + items;
         }
         return jsonReply({{"token", token}, {"expirationDate", "2099-12-31T23:59:59"}});
       }});
  table.add({"GET", "/update/UpdateRequest/GetCurrentRequestSteps", TokenRule::sessionToken,
             [](const RouteCall& call, json&) {
               std::vector<int> items = tokenItems(call.token);
               if (items.empty()) items = {1, 2, 3, 4, 6, 7, 8};
               json list = json::array();
               for (int item : items)
                 list.push_back({{"updateStepId", item}, {"lastUpdatedDate", "2026-01-15T10:30:00"}});
               return jsonReply(list);
             }});
  table.add(
      {"POST", "/update/UpdateRequest/Initialize/*", TokenRule::sessionToken, [](const RouteCall& call, json& session) {
         std::string_view route = call.route;
         const int item = itemNumber(route.substr(route.rfind('/') + 1));
         if (item == 0) return messageReply(400, "No such update item");
         json& area = state(session);
         area = json::object();
         area["item"] = item;
         return accepted();
       }});
  table.add({"GET", "/update/UpdateRequest/GetUpdateVerificationMethod", TokenRule::sessionToken,
             [](const RouteCall& call, json& session) {
               const int item = itemNumber(call.queryValue("updateStep"));
               if (item == 0 || item != openItem(session)) return messageReply(400, kNotOpened);
               return jsonReply({{"value", methodOf(item)}});
             }});
  table.add({"POST", "/update/PasswordUpdateAuthentication/VerifyPassword", TokenRule::sessionToken,
             [](const RouteCall& call, json& session) {
               const json& body = call.bodyJson();
               const std::string* password = textField(body, "password");
               return check(session, itemField(body, "updateStepId"), password && *password == demo::kPassword,
                            demo::kWrongPassword);
             }});
  table.add({"POST", "/update/DeviceUpdateAuthentication/ValidateUpdatedDeviceInfo", TokenRule::sessionToken,
             [](const RouteCall& call, json& session) {
               const json& body = call.bodyJson();
               const std::string* imei = textField(body, "imei");
               const bool fromApp = body.is_object() && body.contains("isFromWeb") && body["isFromWeb"] == false;
               return check(session, itemField(body, "updateStepId"), imei && !imei->empty() && fromApp,
                            demo::kOtherDevice);
             }});
  table.add({"GET", "/update/SecurityQuestionsUpdateAuthentication/GetSecurityQuestion", TokenRule::sessionToken,
             [](const RouteCall& call, json& session) {
               const int item = itemNumber(call.queryValue("updateStep"));
               if (item == 0 || item != openItem(session)) return messageReply(400, kNotOpened);
               state(session)["question"] = demo::kQuestionId;
               return jsonReply({{"id", demo::kQuestionId}, {"question", demo::kQuestion}});
             }});
  table.add({"POST", "/update/SecurityQuestionsUpdateAuthentication/VerifySecurityQuestion", TokenRule::sessionToken,
             [](const RouteCall& call, json& session) {
               const json& body = call.bodyJson();
               const json& area = state(session);
               const std::string* answer = textField(body, "answer");
               const bool asked =
                   area.contains("question") && body.is_object() && body.contains("securityQuestionId") &&
                   body["securityQuestionId"].is_number_integer() && body["securityQuestionId"] == area["question"];
               return check(session, itemField(body, "updateStep"), asked && answer && *answer == demo::kAnswer,
                            demo::kWrongAnswer);
             }});
  table.add({"POST", "/update/UserFaceUpdateAuthentication/CheckUserFace", TokenRule::sessionToken,
             [](const RouteCall& call, json& session) {
               const json& body = call.bodyJson();
               const std::string* image = textField(body, "image");
               return check(session, itemField(body, "updateStep"), image && isBase64(*image), demo::kFaceNotMatched);
             }});
  table.add({"POST", "/update/EmailUpdateAuthentication/SendVerifyEmailOtp", TokenRule::sessionToken,
             sendCode("emailCode", "email", "d***o@example.com", true)});
  table.add(
      {"POST", "/update/EmailUpdateAuthentication/VerifyEmailOtp", TokenRule::sessionToken, verifyCode("emailCode")});
  table.add({"POST", "/update/PhoneUpdateAuthentication/SendPhoneOtp", TokenRule::sessionToken,
             sendCode("phoneCode", "phoneNumber", "+20 10****5678", false)});
  table.add(
      {"POST", "/update/PhoneUpdateAuthentication/VerifyPhoneOtp", TokenRule::sessionToken, verifyCode("phoneCode")});
}

}  // namespace talvex::gateway
