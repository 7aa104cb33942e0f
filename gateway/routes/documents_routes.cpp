// The national-ID road of the default scenario: the document choice, both uploads (the card is
// read as a made-up customer with a small photo) and both approvals.
#include "gateway/routes/route_module.h"

namespace talvex::gateway {

using nlohmann::json;

namespace {

// A made-up applicant; the photo is a 1x1 PNG.
json madeUpCustomer() {
  return json{
      {"customerId", "cust-1001"},
      {"photo", "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg=="},
      {"fullName", "سامي عادل نبيل"},
      {"fullNameEn", "Sami Adel Nabil"},
      {"address", "12 Example Street"},
      {"state", "Cairo"},
      {"birthdate", "1990-01-01T00:00:00"},
      {"idNumber", "29001010100000"},
      {"documentNumber", "AB0000001"},
      {"profession", "Engineer"},
      {"maritalStatus", "Single"},
      {"religion", "None"},
      {"gender", "M"},
      {"expirationDate", "2030-01-01T00:00:00"}};
}

ScriptedReply readCard(const RouteCall& call, json& session) {
  // An upload without a picture is refused, as the gateway refuses an unreadable card.
  if (textOf(call.bodyJson(), "image").empty()) {
    return jsonReply({{"isSuccess", false}, {"message", "The card could not be read"}});
  }
  json& documents = session["documents"];
  if (!documents.is_object()) documents = json::object();
  documents["uploads"] = documents.value("uploads", 0) + 1;
  return jsonReply({{"isSuccess", true}, {"customerData", madeUpCustomer()}});
}

}  // namespace

void registerDocumentsRoutes(RouteTable& table) {
  table.add({"POST", "/onboarding/Request/SelectNationalIdStep/*", TokenRule::sessionToken,
             [](const RouteCall&, json&) { return jsonReply(json::object()); }});
  table.add({"POST", "/onboarding/NationalId/UploadFrontImage", TokenRule::sessionToken, readCard});
  table.add({"POST", "/onboarding/NationalId/UploadBackImage", TokenRule::sessionToken, readCard});
  table.add({"POST", "/onboarding/NationalId/ApproveFrontImage", TokenRule::sessionToken,
             [](const RouteCall&, json&) { return jsonReply(true); }});
  table.add({"POST", "/onboarding/NationalId/ApproveBackImage", TokenRule::sessionToken,
             [](const RouteCall&, json&) { return jsonReply(true); }});
}

}  // namespace talvex::gateway
