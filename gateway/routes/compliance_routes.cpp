// Terms and conditions, the AML, CSO and NTRA checks and the electronic-signature step.
//
// The terms template (id 12) is a two-page PDF of the gateway's own making, in English and Arabic.
// The checks pass; the acceptance and the signature choice are kept per session ("terms",
// "eSignature") and refused with 400 when their body is not what the gateway takes. Whether the
// request holds a national-ID number answers false, so an application asks for it.
#include "gateway/pdf_writer.h"
#include "gateway/routes/route_module.h"

namespace talvex::gateway {

using nlohmann::json;

namespace {

constexpr int kTermsTemplateId = 12;

const std::string& termsPdf() {
  static const std::string pdf = makePdf({
      {
          "Terms and Conditions",
          "By accepting you agree that we verify your identity",
          "and keep your onboarding data for as long as the law requires.",
          "الشروط والأحكام",
          "بقبولك توافق على التحقق من هويتك",
          "وحفظ بيانات التسجيل للمدة التي يحددها القانون",
      },
      {
          "Your rights",
          "You may ask for a copy of your data at any time.",
          "يحق لك طلب نسخة من بياناتك في أي وقت",
      },
  });
  return pdf;
}

ScriptedReply passedCheck(const RouteCall&, json&) { return jsonReply(json{{"status", true}}); }

}  // namespace

void registerComplianceRoutes(RouteTable& table) {
  table.add({"GET", "/onboarding/TermsAndConditionInfo/GetDefaultTermsId", TokenRule::sessionToken,
             [](const RouteCall&, json&) { return jsonReply(json{{"status", kTermsTemplateId}}); }});
  table.add({"GET", "/onboarding/TermsAndConditionFile/GetTemplateById/*", TokenRule::sessionToken,
             [](const RouteCall& call, json&) {
               constexpr std::string_view prefix = "/onboarding/TermsAndConditionFile/GetTemplateById/";
               if (call.route.substr(prefix.size()) != std::to_string(kTermsTemplateId)) {
                 return messageReply(404, "No terms template of that id");
               }
               return fileReply(termsPdf(), "application/pdf");
             }});
  table.add({"POST", "/onboarding/TermsAndConditionInfo/InsertTermsAndConditionInfo", TokenRule::sessionToken,
             [](const RouteCall& call, json& session) {
               const json& body = call.bodyJson();
               if (!body.is_object() || !body.contains("isAccept") || !body["isAccept"].is_boolean() ||
                   !body.contains("currentTermsAndConditionId") ||
                   !body["currentTermsAndConditionId"].is_number_integer()) {
                 return messageReply(400, "The terms answer is incomplete");
               }
               if (!sessionMayKeep(body)) return sessionFullReply();
               session["terms"] = body;
               return jsonReply(json::object());
             }});
  table.add({"POST", "/onboarding/AmlInfo/CheckIsAmlWhiteList", TokenRule::sessionToken, passedCheck});
  table.add({"POST", "/onboarding/CsoInfo/CheckIsCsoWhiteList", TokenRule::sessionToken, passedCheck});
  table.add({"POST", "/onboarding/NtraInfo/CheckPhoneWithNtra", TokenRule::sessionToken, passedCheck});
  table.add({"GET", "/onboarding/ElectronicSignatureInfo/CurrentRequestHasNationalId", TokenRule::sessionToken,
             [](const RouteCall&, json&) { return jsonReply(json(false)); }});
  table.add({"POST", "/onboarding/ElectronicSignatureInfo/InsertElectronicSignatureInfo", TokenRule::sessionToken,
             [](const RouteCall& call, json& session) {
               const json& body = call.bodyJson();
               const bool knownStatus = body.is_object() && body.contains("status") &&
                                        body["status"].is_number_integer() && body["status"].get<int>() >= 1 &&
                                        body["status"].get<int>() <= 3;
               if (!knownStatus) return messageReply(400, "Unknown electronic-signature choice");
               if (!sessionMayKeep(body)) return sessionFullReply();
               session["eSignature"] = body;
               return jsonReply(json::object());
             }});
}

}  // namespace talvex::gateway
