// The phone and e-mail steps of onboarding: the country lookup, and for each kind of contact the
// add, code, list, default, delete and approve calls. Per session, under "phone" and "email":
//   {"pending": the number or address added last, not yet verified,
//    "code": the code sent for it, "sentAt": when (seconds since the epoch),
//    "verified": [{"<value key>": text, "isDefault": Boolean}], "approved": Boolean}
// Every code is kDefaultCode; one checked more than kCodeLifetime after it was sent has expired.
#include <chrono>

#include "gateway/routes/route_module.h"

namespace talvex::gateway {

using nlohmann::json;

namespace {

// Every send stores this same text as the session's "code", and checkCode compares the body's
// "otp" against that stored copy.
constexpr const char* kDefaultCode = "123456";
// The check is strictly greater-than. A code sent at second 1000 is still accepted at 1600
// (difference 600) and expires at 1601.
constexpr std::chrono::seconds kCodeLifetime{600};

// Wall-clock seconds: this is the value stored as "sentAt" and later subtracted from, so a clock
// change between the send and the check moves the expiry.
std::int64_t nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Builds a fresh array on each call. Each entry pairs a calling code and ISO code with a pattern
// for the national number; add does not test a value against these patterns.
json countries() {
  auto country = [](int id, const char* name, const char* code, const char* iso, const char* pattern) {
    return json{{"id", id}, {"name", name}, {"code", code}, {"countryISOCode", iso}, {"phoneNumberRegex", pattern}};
  };
  return json::array({
      country(1, "Saudi Arabia", "966", "SA", "^(5[0-9]{8})$"),
      country(2, "Egypt", "20", "EG", "^01[0-2,5]{1}[0-9]{8}$"),
      country(3, "United Arab Emirates", "971", "AE", "^(5[0-9]{8})$"),
      country(4, "United States", "1", "US", "^([2-9][0-9]{9})$"),
  });
}

// One kind of contact: its session key, the body key of its value, and its words for messages.
struct ContactKind {
  // Key in the session object under which this kind's state lives.
  const char* sessionKey;
  // Read from the request body, and also used as the value's key inside each entry of "verified".
  const char* valueKey;
  // Used only to build refusal messages.
  const char* noun;
};

// The phone's body key differs from its session key; the e-mail uses "email" for both.
constexpr ContactKind kPhone{"phone", "phoneNumber", "phone number"};
constexpr ContactKind kEmail{"email", "email", "e-mail address"};

// Returns a reference into the session and repairs it first. A missing or non-object state becomes
// {"verified": []}, dropping anything else it held, and a non-array "verified" is reset, so
// callers may treat state["verified"] as an array.
json& stateOf(json& session, const ContactKind& kind) {
  json& state = session[kind.sessionKey];
  if (!state.is_object()) state = json{{"verified", json::array()}};
  if (!state["verified"].is_array()) state["verified"] = json::array();
  return state;
}

// The text under `key` of the call's body, or "" when there is none; it lives as long as the call.
std::string_view bodyText(const RouteCall& call, const char* key) { return textOf(call.bodyJson(), key); }

// Linear search with sameText on each entry's value key; returns verified.end() on no match, which
// callers compare against state["verified"].end().
json::iterator findVerified(json& state, const ContactKind& kind, std::string_view value) {
  json& verified = state["verified"];
  for (auto it = verified.begin(); it != verified.end(); ++it) {
    if (sameText((*it)[kind.valueKey], value)) return it;
  }
  return verified.end();
}

ScriptedReply add(const RouteCall& call, json& session, const ContactKind& kind) {
  const std::string_view value = bodyText(call, kind.valueKey);
  // bodyText yields "" for a missing key, so a missing value and an empty one get the same 400.
  if (value.empty()) return messageReply(400, std::string("The ") + kind.noun + " is required");
  // Checked before stateOf, so a refused value leaves the session untouched.
  if (!sessionMayKeepText(value)) return sessionFullReply();
  json& state = stateOf(session, kind);
  // Replaces any earlier pending value. Erasing "code" forces a new SendOtp, because checkCode
  // needs both "pending" and "code"; a stale "sentAt" is overwritten by that send.
  state["pending"] = value;
  state.erase("code");
  return jsonReply(json::object());
}

ScriptedReply sendCode(json& session, const ContactKind& kind) {
  json& state = stateOf(session, kind);
  if (!state.contains("pending")) return messageReply(400, std::string("Add a ") + kind.noun + " first");
  // Each resend restamps "sentAt", which restarts the lifetime.
  state["code"] = kDefaultCode;
  state["sentAt"] = nowSeconds();
  return jsonReply(json::object());
}

ScriptedReply checkCode(const RouteCall& call, json& session, const ContactKind& kind) {
  json& state = stateOf(session, kind);
  // Check order: no code, then expired, then wrong. An expired wrong code is therefore reported as
  // expired.
  if (!state.contains("code") || !state.contains("pending")) return messageReply(400, "No code was sent");
  // A missing "sentAt" counts as 0, which makes the difference huge, so the code is treated as
  // expired.
  if (nowSeconds() - state.value("sentAt", std::int64_t{0}) > kCodeLifetime.count()) {
    return messageReply(400, "The code has expired, ask for a new one");
  }
  // A wrong code leaves "pending", "code" and "sentAt" in place, so the applicant may retry until
  // expiry.
  if (!sameText(state["code"], bodyText(call, "otp"))) return messageReply(400, "The code is not correct");
  // Copied before "pending" is erased below.
  const std::string value = state["pending"].get<std::string>();
  // Verifying an already verified value adds no duplicate. The first entry becomes default because
  // empty() is read before the push: verifying A then B gives A true, B false.
  if (findVerified(state, kind, value) == state["verified"].end()) {
    state["verified"].push_back({{kind.valueKey, value}, {"isDefault", state["verified"].empty()}});
  }
  // With all three erased, a repeated check answers "No code was sent".
  state.erase("pending");
  state.erase("code");
  state.erase("sentAt");
  return jsonReply(json::object());
}

ScriptedReply setDefault(const RouteCall& call, json& session, const ContactKind& kind) {
  json& state = stateOf(session, kind);
  const std::string_view value = bodyText(call, kind.valueKey);
  if (findVerified(state, kind, value) == state["verified"].end()) {
    return messageReply(400, std::string("No such verified ") + kind.noun);
  }
  // Sets the flag on every entry, true only for matches. Since checkCode never adds duplicates,
  // exactly one entry ends up default.
  for (auto& entry : state["verified"]) entry["isDefault"] = sameText(entry[kind.valueKey], value);
  return jsonReply(json::object());
}

ScriptedReply remove(const RouteCall& call, json& session, const ContactKind& kind) {
  json& state = stateOf(session, kind);
  auto found = findVerified(state, kind, bodyText(call, kind.valueKey));
  if (found == state["verified"].end()) return messageReply(400, std::string("No such verified ") + kind.noun);
  // A missing or non-Boolean flag compares unequal to true and counts as not default.
  const bool wasDefault = (*found)["isDefault"] == true;
  state["verified"].erase(found);
  // A deleted default passes to the first remaining entry: deleting A from [A*, B, C] makes B
  // default. Deleting the last entry leaves none.
  if (wasDefault && !state["verified"].empty()) state["verified"][0]["isDefault"] = true;
  return jsonReply(json::object());
}

ScriptedReply approve(json& session, const ContactKind& kind) {
  json& state = stateOf(session, kind);
  // Only the presence of a verified entry is required; a pending value or the default flag plays
  // no part.
  if (state["verified"].empty()) return messageReply(400, std::string("Verify at least one ") + kind.noun);
  state["approved"] = true;
  return jsonReply(json::object());
}

// The lambdas capture `kind` by reference, so it must outlive the table. kPhone and kEmail are
// namespace-scope constants, so they do.
void addContactRoutes(RouteTable& table, const std::string& base, const ContactKind& kind, const char* listRoute) {
  table.add({"POST", base, TokenRule::sessionToken,
             [&kind](const RouteCall& call, json& session) { return add(call, session, kind); }});
  table.add({"POST", base + "/SendOtp", TokenRule::sessionToken,
             [&kind](const RouteCall&, json& session) { return sendCode(session, kind); }});
  table.add({"POST", base + "/ValidateOTP", TokenRule::sessionToken,
             [&kind](const RouteCall& call, json& session) { return checkCode(call, session, kind); }});
  // Even this GET can write the session, since stateOf creates or repairs the state before the
  // list is returned.
  table.add({"GET", base + listRoute, TokenRule::sessionToken,
             [&kind](const RouteCall&, json& session) { return jsonReply(stateOf(session, kind)["verified"]); }});
  table.add({"POST", base + "/SetDefault", TokenRule::sessionToken,
             [&kind](const RouteCall& call, json& session) { return setDefault(call, session, kind); }});
  table.add({"POST", base + "/Delete", TokenRule::sessionToken,
             [&kind](const RouteCall& call, json& session) { return remove(call, session, kind); }});
  table.add({"POST", base + "/Approve", TokenRule::sessionToken,
             [&kind](const RouteCall&, json& session) { return approve(session, kind); }});
}

}  // namespace

void registerContactRoutes(RouteTable& table) {
  table.add({"GET", "/Lookups/Countries", TokenRule::sessionToken,
             [](const RouteCall&, json&) { return jsonReply(countries()); }});
  // Both kinds register the same seven-route set, differing only in base path, kind and list
  // route.
  addContactRoutes(table, "/onboarding/PhoneInfo", kPhone, "/GetVerifiedPhones");
  addContactRoutes(table, "/onboarding/EmailInfo", kEmail, "/GetVerifiedEmails");
}

}  // namespace talvex::gateway
