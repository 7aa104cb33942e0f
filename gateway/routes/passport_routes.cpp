// The passport of the personal-confirmation step: the upload, which reads the gateway's stand-in
// passport, and the approval of the Arabic name. The session keeps, under "documents", the
// customer id that the face step reports back, and under "passport" the approved name.
#include "gateway/routes/route_module.h"

namespace talvex::gateway {

using nlohmann::json;

namespace {

// Returns the same reading on every call. Only customerId changes: it is set to the id the upload
// settled on, so the reply reports it back.
json standInPassport(const std::string& customerId) {
  return {{"customerId", customerId},
          {"fullNameEn", "SAMIR ADEL HASSAN"},
          {"fullNameAr", "سمير عادل حسن"},
          {"gender", "M"},
          {"birthdate", "1990-04-12T00:00:00"},
          {"documentNumber", "A12345678"},
          {"expirationDate", "2031-09-30T00:00:00"},
          {"issuingAuthority", "EGY"},
          {"nationality", "EGY"},
          {"documentCode", "P"},
          {"visualZone", "P<EGYHASSAN<<SAMIR<ADEL<<<<<<<<<<<<<<<<<<<<<\nA123456784EGY9004127M3109308<<<<<<<<<<<<<<04"},
          {"photo", "gw-passport-photo"}};
}

}  // namespace

void registerPassportRoutes(RouteTable& table) {
  table.add({"POST", "/onboarding/Passport/UploadPassportImage", TokenRule::sessionToken,
             [](const RouteCall& call, json& session) {
               const json& body = call.bodyJson();
               // A missing, empty or non-text image is refused with status 200 and isSuccess
               // false. This happens before the session is touched.
               if (textOf(body, "image").empty()) {
                 return jsonReply({{"isSuccess", false}, {"message", "The passport could not be read"}});
               }
               const std::string* sent = textField(body, "customerId");
               // The size check comes before any write, so an oversized customerId leaves
               // "documents" and "passport" as they were.
               if (sent != nullptr && !sessionMayKeepText(*sent)) return sessionFullReply();
               json& documents = session["documents"];
               // operator[] inserts null when the key is absent. A null or any other non-object
               // value is replaced by an empty object, dropping what was there.
               if (!documents.is_object()) documents = json::object();
               json& passport = session["passport"];
               if (!passport.is_object()) passport = json::object();
               // The customer id is the sent one, else the one kept from an earlier upload, else
               // "gw-customer-1". For example, a first upload without an id keeps "gw-customer-1",
               // and a later upload that sends "c-9" overwrites it.
               std::string customerId = "gw-customer-1";
               if (sent != nullptr) {
                 customerId = *sent;
               } else if (const std::string* kept = textField(documents, "customerId")) {
                 customerId = *kept;
               }
               documents["customerId"] = customerId;
               // Counts the uploads of the session. value() gives 0 when the count is absent, so
               // the first upload stores 1.
               passport["uploads"] = passport.value("uploads", 0) + 1;
               return jsonReply(
                   {{"isSuccess", true}, {"message", nullptr}, {"passportData", standInPassport(customerId)}});
             }});
  table.add({"POST", "/onboarding/Passport/Approve", TokenRule::sessionToken, [](const RouteCall& call, json& session) {
               const json& body = call.bodyJson();
               // memberOf yields null when the member is absent. Whatever JSON value is found,
               // text or not, is stored as approvedName, and operator[] creates "passport" when it
               // is missing.
               const json& approved = memberOf(body, "fullNameAr");
               if (!sessionMayKeep(approved)) return sessionFullReply();
               session["passport"]["approvedName"] = approved;
               return jsonReply(json::object());
             }});
}

}  // namespace talvex::gateway
