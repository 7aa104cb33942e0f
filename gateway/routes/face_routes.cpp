// The face-liveness step: the selfie upload (matched by default), the liveness-video upload and the
// face approval. The session keeps, under "face", the last upload's scores and whether the face
// was approved.
#include "gateway/routes/route_module.h"

namespace talvex::gateway {

using nlohmann::json;

namespace {

// The customer id of the session's document upload, or the gateway's own.
std::string customerIdOf(const json& session) {
  // "documents" is used only when it is an object; otherwise, or when textField finds no
  // customerId, the gateway's own id below is used.
  if (auto documents = session.find("documents"); documents != session.end() && documents->is_object()) {
    if (const std::string* id = textField(*documents, "customerId")) return *id;
  }
  return "gw-customer-1";
}

}  // namespace

void registerFaceRoutes(RouteTable& table) {
  // The reply's match data is fixed: each accepted selfie reports a 96% match, age 34 and gender
  // "M", whatever its scores.
  table.add({"POST", "/onboarding/BiometricTest/UploadSelfieImage", TokenRule::sessionToken,
             [](const RouteCall& call, json& session) {
               const json& body = call.bodyJson();
               // An empty or missing image is answered through jsonReply with isSuccess false, not
               // through messageReply.
               if (textOf(body, "image").empty()) {
                 return jsonReply({{"isSuccess", false}, {"message", "The selfie could not be read"}});
               }
               const json& smile = memberOf(body, "smileImageScore");
               const json& natural = memberOf(body, "naturalImageScore");
               // Tested before any write, so a refused upload leaves "face" unchanged.
               if (!sessionMayKeep(smile) || !sessionMayKeep(natural)) return sessionFullReply();
               json& face = session["face"];
               if (!face.is_object()) face = json::object();
               // The count survives later uploads, whose scores overwrite the previous ones.
               face["uploads"] = face.value("uploads", 0) + 1;
               face["smileImageScore"] = smile;
               face["naturalImageScore"] = natural;
               return jsonReply({{"isSuccess", true},
                                 {"message", "The face matches the document photo"},
                                 {"data",
                                  {{"customer_Id", customerIdOf(session)},
                                   {"photoMatched", true},
                                   {"photoMatchPercentage", 96},
                                   {"detectedAge", 34},
                                   {"detectedGender", "M"}}}});
             }});
  table.add({"POST", "/onboarding/BiometricTest/UploadLivenessVideo", TokenRule::sessionToken,
             [](const RouteCall& call, json& session) {
               const json& form = call.bodyJson();
               // Only the presence of "record" is checked, not its content.
               if (!form.is_object() || !form.contains("record")) {
                 return messageReply(400, "The liveness video is missing");
               }
               // operator[] turns a missing "face" into an object before the flag is set.
               session["face"]["livenessVideo"] = true;
               return jsonReply(json::object());
             }});
  // Approval requires no earlier selfie or video upload.
  table.add({"POST", "/onboarding/BiometricTest/Approve", TokenRule::sessionToken, [](const RouteCall&, json& session) {
               session["face"]["approved"] = true;
               return jsonReply(json::object());
             }});
}

}  // namespace talvex::gateway
