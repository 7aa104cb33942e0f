// The sign-contract mode's calls: the contract version (its list of sections), each section and
// the whole contract as small PDF documents (pdf_writer.h), the code sending (which names the masked
// phone number it went to) and the code check that signs the contract.
//
// The code of every session is "123456"; a check before any code was sent, or with another code,
// is refused with the gateway's invalid-code message.
#include <string>
#include <vector>

#include "gateway/pdf_writer.h"
#include "gateway/routes/route_module.h"

namespace talvex::gateway {

using nlohmann::json;

namespace {

// Compared directly with the body's "otp" text; there is no per-session stored copy and no expiry.
constexpr const char* kContractCode = "123456";
constexpr const char* kInvalidCodeMessage = "OTP Is Not Valid";
// Returned by every send whatever phone the session verified in onboarding.
constexpr const char* kMaskedPhone = "+2010*****678";
// Reported as contractVersionNumber and printed in the heading of the whole-contract PDF.
constexpr int kContractVersion = 3;
// The version's section list and the whole-contract PDF both iterate this, so an id added here
// appears in both.
const std::vector<int> kSections = {1, 2, 3};

// Accepts 1 to 18 ASCII digits. "12" passes; "", "-1", "1.5" and " 2" fail.
bool isDecimal(std::string_view text) {
  return !text.empty() && text.size() <= 18 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

json& contractState(json& session) {
  json& state = session["contract"];
  // A missing or non-object entry is replaced by an empty object.
  if (!state.is_object()) state = json::object();
  return state;
}

}  // namespace

void registerContractRoutes(RouteTable& table) {
  table.add(
      {"GET", "/SignContractRequest/GetVekSignContractVersion", TokenRule::sessionToken, [](const RouteCall&, json&) {
         json sections = json::array();
         // Each section gets the same signContractTextEnum value.
         for (int id : kSections) sections.push_back({{"sectionOrder", id}, {"signContractTextEnum", 1}});
         return jsonReply({{"contractID", 12},
                           {"contractVersionNumber", kContractVersion},
                           {"contractVersionDetailModel", sections}});
       }});
  table.add({"POST", "/SignContractRequest/GetCurrentTextTemplate", TokenRule::sessionToken,
             [](const RouteCall& call, json&) {
               const json& body = call.bodyJson();
               // Refused here, before any field is read.
               if (!body.is_object()) return messageReply(400, "The request body is not valid");
               for (const char* key :
                    {"contractId", "contractVersionNumber", "currentApproach", "type", "currentText"}) {
                 // The first failing key, in this order, is the one named in the message.
                 if (!isDecimal(textOf(body, key))) {
                   return messageReply(400, std::string("The field ") + key + " is not valid");
                 }
               }
               // Reached only after every field passed isDecimal, so the section is 1 to 18
               // digits.
               const std::string section = body["currentText"].get<std::string>();
               return fileReply(
                   makePdf({{"Contract " + body["contractId"].get<std::string>() + ", version " +
                                 body["contractVersionNumber"].get<std::string>(),
                             "Section " + section, "The applicant agrees to the terms of section " + section + "."}}),
                   "application/pdf");
             }});
  table.add({"GET", "/SignContractRequest/GetSignContractFile", TokenRule::sessionToken, [](const RouteCall&, json&) {
               // The heading plus one line per section, passed to makePdf as a single inner list.
               std::vector<std::string> lines = {"Contract, version " + std::to_string(kContractVersion)};
               for (int id : kSections) {
                 lines.push_back("Section " + std::to_string(id) + ": the applicant agrees to its terms.");
               }
               return fileReply(makePdf({lines}), "application/pdf");
             }});
  table.add({"POST", "/LowRiskDigitalSignature/SendOtp", TokenRule::sessionToken, [](const RouteCall&, json& session) {
               // The only place that sets "codeSent"; the validation route refuses every code
               // until this has run.
               contractState(session)["codeSent"] = true;
               return jsonReply({{"phoneNumber", kMaskedPhone}});
             }});
  table.add({"POST", "/LowRiskDigitalSignature/ValidateOtpAndSignFile", TokenRule::sessionToken,
             [](const RouteCall& call, json& session) {
               json& state = contractState(session);
               const json& body = call.bodyJson();
               const bool sent = state.value("codeSent", false);
               // A check before any send and a wrong code get the same message, so the caller
               // cannot tell them apart.
               if (!sent || textOf(body, "otp") != kContractCode) {
                 return messageReply(400, kInvalidCodeMessage);
               }
               // "codeSent" is not cleared, so a later check with the right code succeeds and
               // signs again.
               state["signed"] = true;
               return jsonReply({{"status", 1}});
             }});
}

}  // namespace talvex::gateway
