// The update flow's items: the security questions, the location, the passport and the national
// ID (front, then back). Each call needs the update request of its item open (the hub's
// "Initialize" call) and is refused with status 400 and a message otherwise. A document upload
// must carry a picture and no update step; the passport upload carries no customer id, and the
// back of the card carries the customer id that its front upload read.
//
// Per session (key "updateItems"): the customer id the front upload read and how far the card
// has come ("front", "frontApproved", "back").
#include <charconv>
#include <cmath>
#include <set>
#include <string>

#include "gateway/routes/route_module.h"

namespace talvex::gateway {

namespace {

using nlohmann::json;

// The session key under which this file keeps the card's progress and the passport mark.
constexpr const char* kArea = "updateItems";
constexpr const char* kNotOpened = "No update request is open for this item";
// The customer id that both card readings report. The back upload must send it back, and a front
// rescan may.
constexpr const char* kCustomerId = "upd-customer-2002";

// Wire numbers of the items.
constexpr int kNationalId = 1;
constexpr int kPassport = 2;
constexpr int kLocation = 6;
constexpr int kSecurityQuestions = 7;

// operator[] creates the key when it is absent. Any non-object there is replaced by an empty
// object, so callers can always index into the result.
json& state(json& session) {
  json& area = session[kArea];
  if (!area.is_object()) area = json::object();
  return area;
}

// Whether the hub's "Initialize" call opened `item` for this session (kept by the update routes).
bool opened(json& session, int item) {
  // session is non-const because operator[] inserts null for an absent "update". Because of the
  // is_object test, a null or non-object value counts as not opened.
  const json& update = session["update"];
  // The comparison is against a JSON number. A text such as "1", or the number of another item,
  // does not open this item.
  return update.is_object() && update.contains("item") && update["item"] == item;
}

// Built once, on first use. Offered ids run from 11 to 14, and threeAnswers checks answers against
// this same list.
const json& questionsOnOffer() {
  static const json questions = json::array({
      {{"id", 11}, {"question", "What was the name of your first teacher?"}},
      {{"id", 12}, {"question", "What is the name of the street you grew up on?"}},
      {{"id", 13}, {"question", "What was the make of your first car?"}},
      {{"id", 14}, {"question", "What is your favourite book?"}},
  });
  return questions;
}

// Three answers, each a non-empty text of at most 150 bytes, to three distinct offered questions.
bool threeAnswers(const json& body) {
  if (!body.is_array() || body.size() != 3) return false;
  std::set<std::int64_t> ids;
  for (const json& answer : body) {
    // Exactly two members per answer, so any extra member refuses the whole body.
    if (!answer.is_object() || answer.size() != 2) return false;
    auto id = answer.find("securityQuestionId");
    auto text = answer.find("answer");
    if (id == answer.end() || !id->is_number_integer() || text == answer.end() || !text->is_string()) return false;
    const auto& words = text->get_ref<const std::string&>();
    // The bound is in bytes: 150 × 4 = 600.
    if (words.empty() || words.size() > 150 * 4) return false;
    bool offered = false;
    // Compared as JSON, so the integer 12 matches an offered id and 99 does not.
    for (const json& question : questionsOnOffer()) offered = offered || question["id"] == *id;
    if (!offered) return false;
    ids.insert(id->get<std::int64_t>());
  }
  // The set drops repeated ids. Answers to 11, 11 and 12 leave two ids and are refused.
  return ids.size() == 3;
}

// The coordinate must be a text that from_chars reads in full, a finite number within ±limit.
// "30.05" passes for latitude. "30.05N" fails because parsing stops before "N", and "91" exceeds
// 90. "-180" passes for longitude, while "nan" and "inf" fail the isfinite test.
bool coordinate(const json& body, const char* key, double limit) {
  if (!body.is_object() || !body.contains(key) || !body[key].is_string()) return false;
  const auto& text = body[key].get_ref<const std::string&>();
  double degrees = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), degrees);
  return !text.empty() && error == std::errc() && end == text.data() + text.size() && std::isfinite(degrees) &&
         std::fabs(degrees) <= limit;
}

// The refusal of an upload body, or nothing when it is one: a picture, no update step, and a
// customer id only where `customerId` allows one.
std::optional<std::string> uploadRefusal(const json& body) {
  // An absent, empty or non-text image is refused.
  if (textOf(body, "image").empty()) return "The picture could not be read";
  // contains is false on a non-object body, so only an object that actually has the member is
  // refused here.
  if (body.contains("updateStep")) return "An upload carries no update step";
  return std::nullopt;
}

// The same fixed card-front reading on every call, carrying kCustomerId.
json newCardFront() {
  return {{"customerId", kCustomerId},
          {"photo", "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg=="},
          {"fullName", "منى سامي عادل"},
          {"fullNameEn", "Mona Sami Adel"},
          {"address", "8 New Street"},
          {"state", "Giza"},
          {"birthdate", "1992-03-04T00:00:00"},
          {"idNumber", "29203040100000"},
          {"documentNumber", "CD0000002"}};
}

json newCardBack() {
  return {{"customerId", kCustomerId}, {"profession", "Architect"},  {"gender", "F"},
          {"religion", "None"},        {"maritalStatus", "Married"}, {"expirationDate", "2033-05-06T00:00:00"}};
}

json newPassport() {
  return {{"fullNameEn", "MONA SAMI ADEL"},
          {"fullNameAr", "منى سامي عادل"},
          {"gender", "F"},
          {"birthdate", "1992-03-04T00:00:00"},
          {"documentNumber", "B76543210"},
          {"expirationDate", "2034-07-08T00:00:00"},
          {"issuingAuthority", "EGY"},
          {"nationality", "EGY"},
          {"documentCode", "P"},
          {"visualZone", "P<EGYADEL<<MONA<SAMI<<<<<<<<<<<<<<<<<<<<<<<<\nB765432104EGY9203041F3407088<<<<<<<<<<<<<<02"}};
}

// An empty object with status 200, the reply of every accepted call in this file.
ScriptedReply accepted() { return jsonReply(json::object()); }

}  // namespace

void registerUpdateDocumentsRoutes(RouteTable& table) {
  table.add({"GET", "/update/UpdateSecurityQuestionsInfo/GetActiveSecurityQuestionsDropdown", TokenRule::sessionToken,
             [](const RouteCall&, json& session) {
               // Every route here first checks that the hub opened its item, using the item
               // numbers above. Without that it answers 400.
               if (!opened(session, kSecurityQuestions)) return messageReply(400, kNotOpened);
               return jsonReply(questionsOnOffer());
             }});
  table.add({"POST", "/update/UpdateSecurityQuestionsInfo/Update", TokenRule::sessionToken,
             [](const RouteCall& call, json& session) {
               if (!opened(session, kSecurityQuestions)) return messageReply(400, kNotOpened);
               if (!threeAnswers(call.bodyJson()))
                 return messageReply(400, "Answer three different security questions");
               return accepted();
             }});
  table.add(
      {"POST", "/update/UpdateLocationInfo/Update", TokenRule::sessionToken, [](const RouteCall& call, json& session) {
         if (!opened(session, kLocation)) return messageReply(400, kNotOpened);
         const json& body = call.bodyJson();
         // size() is only reached after both coordinates pass, which means the body is an object.
         // Requiring exactly two members refuses any extra key.
         if (!coordinate(body, "latitude", 90) || !coordinate(body, "longitude", 180) || body.size() != 2) {
           return messageReply(400, "The location is not valid");
         }
         return accepted();
       }});
  table.add({"POST", "/update/UpdatePassport/UploadPassportImage", TokenRule::sessionToken,
             [](const RouteCall& call, json& session) {
               if (!opened(session, kPassport)) return messageReply(400, kNotOpened);
               const json& body = call.bodyJson();
               auto refusal = uploadRefusal(body);
               // A customerId member of any value, even null, refuses the passport upload.
               if (!refusal && body.contains("customerId")) refusal = "A passport upload carries the picture alone";
               // Upload refusals come back with status 200 and isSuccess false, not as 400
               // messages.
               if (refusal) return jsonReply({{"isSuccess", false}, {"message", *refusal}});
               // Approve needs this mark. A repeated upload leaves it as "read".
               state(session)["passport"] = "read";
               return jsonReply({{"isSuccess", true}, {"message", nullptr}, {"passportData", newPassport()}});
             }});
  table.add(
      {"POST", "/update/UpdatePassport/Approve", TokenRule::sessionToken, [](const RouteCall& call, json& session) {
         if (!opened(session, kPassport)) return messageReply(400, kNotOpened);
         const json& body = call.bodyJson();
         // Approval leaves the state unchanged and does not store the name, so it can be repeated
         // after one read.
         if (state(session).value("passport", "") != "read") return messageReply(400, "No passport was read");
         if (!body.is_object() || !body.contains("fullNameAr") || !body["fullNameAr"].is_string()) {
           return messageReply(400, "The Arabic name is missing");
         }
         return accepted();
       }});
  table.add({"POST", "/update/UpdateNationalId/UploadFrontImage", TokenRule::sessionToken,
             [](const RouteCall& call, json& session) {
               if (!opened(session, kNationalId)) return messageReply(400, kNotOpened);
               const json& body = call.bodyJson();
               auto refusal = uploadRefusal(body);
               // A rescan of the front carries the customer id of the reading it replaces.
               const json& area = state(session);
               // Before any card reading exists, a customerId is refused. Afterwards it must equal
               // kCustomerId. For example, a rescan sending "upd-customer-2002" passes even after
               // the back was read.
               if (!refusal && body.contains("customerId") &&
                   !(area.contains("card") && body["customerId"] == kCustomerId)) {
                 refusal = "The customer id does not belong to this card";
               }
               if (refusal) return jsonReply({{"isSuccess", false}, {"message", *refusal}});
               // Every accepted front upload sets the stage back to "front". A rescan after
               // approval therefore needs a new approval before the back can be uploaded.
               state(session)["card"] = "front";
               return jsonReply({{"isSuccess", true}, {"customerData", newCardFront()}});
             }});
  table.add({"POST", "/update/UpdateNationalId/ApproveFrontImage", TokenRule::sessionToken,
             [](const RouteCall& call, json& session) {
               if (!opened(session, kNationalId)) return messageReply(400, kNotOpened);
               const json& body = call.bodyJson();
               // Only the exact stage "front" passes. Once it is approved, a second approval is
               // refused until the front is read again.
               if (state(session).value("card", "") != "front") return messageReply(400, "No card front was read");
               for (const char* key : {"fullNameEn", "firstNameEn", "familyNameEn"}) {
                 // The names are optional, but any present one must be text. A non-object body
                 // passes this loop.
                 if (body.is_object() && body.contains(key) && !body[key].is_string()) {
                   return messageReply(400, "The English name is not valid");
                 }
               }
               state(session)["card"] = "frontApproved";
               return accepted();
             }});
  table.add({"POST", "/update/UpdateNationalId/UploadBackImage", TokenRule::sessionToken,
             [](const RouteCall& call, json& session) {
               if (!opened(session, kNationalId)) return messageReply(400, kNotOpened);
               const json& body = call.bodyJson();
               // Copied before the state may change below.
               const std::string card = state(session).value("card", "");
               auto refusal = uploadRefusal(body);
               // The back is accepted after the front's approval, or as a rescan of the back.
               if (!refusal && card != "frontApproved" && card != "back") refusal = "Approve the card's front first";
               // contains is checked first, so the const operator[] only reads a member that
               // exists.
               if (!refusal && (!body.contains("customerId") || body["customerId"] != kCustomerId)) {
                 refusal = "The customer id does not belong to this card";
               }
               if (refusal) return jsonReply({{"isSuccess", false}, {"message", *refusal}});
               state(session)["card"] = "back";
               return jsonReply({{"isSuccess", true}, {"customerData", newCardBack()}});
             }});
  table.add({"POST", "/update/UpdateNationalId/ApproveBackImage", TokenRule::sessionToken,
             [](const RouteCall&, json& session) {
               if (!opened(session, kNationalId)) return messageReply(400, kNotOpened);
               // Needs a back reading. The state is unchanged, so this approval can be repeated.
               if (state(session).value("card", "") != "back") return messageReply(400, "No card back was read");
               return accepted();
             }});
}

}  // namespace talvex::gateway
