// The passport of the personal-confirmation step: the upload, which reads the gateway's stand-in
// passport, and the approval of the Arabic name. The session keeps, under "documents", the
// customer id that the face step reports back, and under "passport" the approved name.
#include "gateway/routes/route_module.h"

namespace talvex::gateway {

using nlohmann::json;

namespace {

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
               const bool hasImage = body.is_object() && body.contains("image") && body["image"].is_string() &&
                                     !body["image"].get<std::string>().empty();
               if (!hasImage) {
                 return jsonReply({{"isSuccess", false}, {"message", "The passport could not be read"}});
               }
               json& documents = session["documents"];
               if (!documents.is_object()) documents = json::object();
               json& passport = session["passport"];
               if (!passport.is_object()) passport = json::object();
               std::string customerId = "gw-customer-1";
               if (body.contains("customerId") && body["customerId"].is_string()) {
                 customerId = body["customerId"].get<std::string>();
               } else if (documents.contains("customerId") && documents["customerId"].is_string()) {
                 customerId = documents["customerId"].get<std::string>();
               }
               documents["customerId"] = customerId;
               passport["uploads"] = passport.value("uploads", 0) + 1;
               return jsonReply(
                   {{"isSuccess", true}, {"message", nullptr}, {"passportData", standInPassport(customerId)}});
             }});
  table.add({"POST", "/onboarding/Passport/Approve", TokenRule::sessionToken, [](const RouteCall& call, json& session) {
               const json& body = call.bodyJson();
               session["passport"]["approvedName"] =
                   body.is_object() && body.contains("fullNameAr") ? body["fullNameAr"] : json();
               return jsonReply(json::object());
             }});
}

}  // namespace talvex::gateway
