// The update items that change a value: the new password, the device in hand, and the phone
// numbers and e-mail addresses of an existing applicant. Per session, under "updatePhone" and
// "updateEmail":
//   {"entries": [{"id": number, "<value key>": text, "isDefault": Boolean, "verified": Boolean}],
//    "nextId": number, "codes": {"<id>": {"code": text, "sentAt": seconds since the epoch}}}
// The applicant starts with one verified default entry of each kind. Added entries are listed once
// their code has been checked. Every code is kDefaultCode; one checked more than kCodeLifetime
// after it was sent has expired.
#include <chrono>

#include "gateway/routes/route_module.h"

namespace talvex::gateway {

using nlohmann::json;

namespace {

// Every code sent, for both phones and e-mail addresses.
constexpr const char* kDefaultCode = "123456";
// Ten minutes.
constexpr std::chrono::seconds kCodeLifetime{600};

// Wall-clock seconds, stored as a code's sentAt and compared against it.
std::int64_t nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// One contact list: its session key, the member name of its value, the noun used in messages, and
// the value of the applicant's first entry.
struct ContactKind {
  const char* sessionKey;
  const char* valueKey;
  const char* noun;
  const char* firstEntry;
};

// The route lambdas capture these by reference, which holds because they have static storage.
constexpr ContactKind kPhone{"updatePhone", "phoneNumber", "phone number", "01012345678"};
constexpr ContactKind kEmail{"updateEmail", "email", "e-mail address", "applicant@example.com"};

// When the state is absent, not an object, or has no array of entries, it is rebuilt with only the
// verified default entry, id 1, and nextId 2. Anything else there is dropped.
json& stateOf(json& session, const ContactKind& kind) {
  json& state = session[kind.sessionKey];
  if (!state.is_object() || !state["entries"].is_array()) {
    state =
        json{{"entries",
              json::array({{{"id", 1}, {kind.valueKey, kind.firstEntry}, {"isDefault", true}, {"verified", true}}})},
             {"nextId", 2},
             {"codes", json::object()}};
  }
  return state;
}

// The text under `key` of the call's body, or "" when there is none; it lives as long as the call.
std::string_view bodyText(const RouteCall& call, const char* key) { return textOf(call.bodyJson(), key); }

// Only verified entries are searched, and values are compared as text. A pending entry with the
// same value is not found.
json* verifiedEntry(json& state, const ContactKind& kind, std::string_view value) {
  for (auto& entry : state["entries"]) {
    if (entry["verified"] == true && sameText(entry[kind.valueKey], value)) return &entry;
  }
  return nullptr;
}

json* entryById(json& state, std::int64_t id) {
  for (auto& entry : state["entries"]) {
    if (entry["id"] == id) return &entry;
  }
  return nullptr;
}

// Lists only verified entries, each with its value and isDefault. Ids and codes are not shown.
ScriptedReply list(json& session, const ContactKind& kind) {
  json shown = json::array();
  for (const auto& entry : stateOf(session, kind)["entries"]) {
    if (entry["verified"] == true)
      shown.push_back({{kind.valueKey, entry[kind.valueKey]}, {"isDefault", entry["isDefault"]}});
  }
  return jsonReply(shown);
}

ScriptedReply add(const RouteCall& call, json& session, const ContactKind& kind) {
  const std::string_view value = bodyText(call, kind.valueKey);
  if (value.empty()) return messageReply(400, std::string("The ") + kind.noun + " is required");
  // Only a phone addition stores a "code" text from the body. For e-mail the view stays empty.
  const bool phone = kind.valueKey == std::string_view("phoneNumber");
  const std::string_view code = phone ? bodyText(call, "code") : std::string_view();
  // Both sizes are checked before the state is created or changed.
  if (!sessionMayKeepText(value) || !sessionMayKeepText(code)) return sessionFullReply();
  json& state = stateOf(session, kind);
  // Only a verified match refuses, so the same pending value can be added twice under two ids.
  if (verifiedEntry(state, kind, value))
    return messageReply(400, std::string("This ") + kind.noun + " is already registered");
  // The id comes from nextId. On a fresh state the first addition gets id 2 and leaves nextId at
  // 3.
  const std::int64_t id = state["nextId"].get<std::int64_t>();
  state["nextId"] = id + 1;
  json entry{{"id", id}, {kind.valueKey, value}, {"isDefault", false}, {"verified", false}};
  if (phone) entry["code"] = code;
  state["entries"].push_back(std::move(entry));
  return jsonReply(json{{"id", id}});
}

std::int64_t queryId(const RouteCall& call) {
  const std::string text = call.queryValue("id");
  // Digits only and at most 15 of them, so stoll cannot overflow. "+5", "-3" and "" give -1, and
  // "0" finds no entry because ids start at 1.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 15) return -1;
  return std::stoll(text);
}

ScriptedReply sendCode(const RouteCall& call, json& session, const ContactKind& kind) {
  json& state = stateOf(session, kind);
  const std::int64_t id = queryId(call);
  json* entry = id < 0 ? nullptr : entryById(state, id);
  // A verified entry is refused, so codes go only to pending entries.
  if (!entry || (*entry)["verified"] == true) return messageReply(400, std::string("No such new ") + kind.noun);
  // The key is the id as text. A new send replaces the previous code and restarts its clock.
  state["codes"][std::to_string(id)] = {{"code", kDefaultCode}, {"sentAt", nowSeconds()}};
  return jsonReply(json::object());
}

ScriptedReply checkCode(const RouteCall& call, json& session, const ContactKind& kind) {
  json& state = stateOf(session, kind);
  const json& body = call.bodyJson();
  // The id is taken from the body as an integer, unlike SendOTP, which reads it from the query. A
  // text id gives -1.
  const std::int64_t id =
      body.is_object() && body.contains("id") && body["id"].is_number_integer() ? body["id"].get<std::int64_t>() : -1;
  const std::string key = std::to_string(id);
  json* entry = id < 0 ? nullptr : entryById(state, id);
  if (!entry || !state["codes"].contains(key)) return messageReply(400, "No code was sent");
  const json& sent = state["codes"][key];
  // Expiry is strictly over 600 seconds. A code sent at 1000 still passes at 1600 and has expired
  // at 1601. A missing sentAt counts as 0, so it has expired. An expired code stays stored until a
  // new send replaces it.
  if (nowSeconds() - sent.value("sentAt", std::int64_t{0}) > kCodeLifetime.count()) {
    return messageReply(400, "The code has expired, ask for a new one");
  }
  // A wrong code leaves the sent one in place, so it can be tried again.
  if (!sameText(sent["code"], bodyText(call, "otp"))) return messageReply(400, "The code is not correct");
  (*entry)["verified"] = true;
  // Removed once used, so the same code cannot verify a second time.
  state["codes"].erase(key);
  return jsonReply(json::object());
}

ScriptedReply makeDefault(const RouteCall& call, json& session, const ContactKind& kind) {
  json& state = stateOf(session, kind);
  const std::string_view value = bodyText(call, kind.valueKey);
  if (!verifiedEntry(state, kind, value)) return messageReply(400, std::string("No such ") + kind.noun);
  for (auto& entry : state["entries"]) {
    // The matching verified entry becomes the only default. Every other entry, including pending
    // ones, is set to false.
    entry["isDefault"] = entry["verified"] == true && sameText(entry[kind.valueKey], value);
  }
  return jsonReply(json::object());
}

ScriptedReply archive(const RouteCall& call, json& session, const ContactKind& kind) {
  json& state = stateOf(session, kind);
  json* found = verifiedEntry(state, kind, bodyText(call, kind.valueKey));
  if (!found) return messageReply(400, std::string("No such ") + kind.noun);
  // The default entry cannot be removed. Another entry must be made the default first.
  if ((*found)["isDefault"] == true)
    return messageReply(400, std::string("The default ") + kind.noun + " cannot be deleted");
  // Copied, because the entry it came from is erased below.
  const auto id = (*found)["id"];
  auto& entries = state["entries"];
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if ((*it)["id"] == id) {
      entries.erase(it);
      break;
    }
  }
  return jsonReply(json::object());
}

// Adds the six routes of one list under `base`. Each lambda holds a reference to a kind with
// static storage.
void addContactRoutes(RouteTable& table, const std::string& base, const ContactKind& kind, const char* listRoute) {
  table.add({"POST", base + "/Add", TokenRule::sessionToken,
             [&kind](const RouteCall& call, json& session) { return add(call, session, kind); }});
  table.add({"POST", base + "/SendOTP", TokenRule::sessionToken,
             [&kind](const RouteCall& call, json& session) { return sendCode(call, session, kind); }});
  table.add({"POST", base + "/ValidateOTP", TokenRule::sessionToken,
             [&kind](const RouteCall& call, json& session) { return checkCode(call, session, kind); }});
  table.add({"POST", base + "/MakeDefault", TokenRule::sessionToken,
             [&kind](const RouteCall& call, json& session) { return makeDefault(call, session, kind); }});
  table.add({"POST", base + "/Archieve", TokenRule::sessionToken,
             [&kind](const RouteCall& call, json& session) { return archive(call, session, kind); }});
  table.add({"GET", base + listRoute, TokenRule::sessionToken,
             [&kind](const RouteCall&, json& session) { return list(session, kind); }});
}

}  // namespace

void registerUpdateItemsRoutes(RouteTable& table) {
  table.add({"POST", "/update/UpdatePasswordInfo/Update", TokenRule::sessionToken, [](const RouteCall& call, json&) {
               const std::string_view password = bodyText(call, "newPassword");
               // Nothing is stored. An absent confirmation reads as "", so a non-empty password
               // without one is refused as a mismatch.
               if (password.empty()) return messageReply(400, "The new password is required");
               if (password != bodyText(call, "confirmedPassword"))
                 return messageReply(400, "The passwords do not match");
               return jsonReply(json::object());
             }});
  table.add(
      {"POST", "/update/UpdateDeviceInfo/Update", TokenRule::sessionToken, [](const RouteCall& call, json& session) {
         const json& body = call.bodyJson();
         // All three members must be texts. A non-object body is refused at the first key.
         for (const char* key : {"deviceModel", "manufacturerName", "imei"}) {
           if (!body.is_object() || !body.contains(key) || !body[key].is_string()) {
             return messageReply(400, std::string("The device's ") + key + " is required");
           }
         }
         if (!sessionMayKeep(body)) return sessionFullReply();
         // Stores the whole body, members beyond the three included, replacing any earlier device.
         session["updateDevice"] = body;
         return jsonReply(json::object());
       }});
  addContactRoutes(table, "/update/UpdatePhoneInfo", kPhone, "/GetApplicantPhones");
  addContactRoutes(table, "/update/UpdateEmailInfo", kEmail, "/GetApplicantEmails");
}

}  // namespace talvex::gateway
