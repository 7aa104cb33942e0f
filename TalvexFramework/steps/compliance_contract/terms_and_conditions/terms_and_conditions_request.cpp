/*
 * Maps each request case to its server path and body. The id and agree calls use fixed paths, and
 * the template path ends in the decimal id. Only the agree call, which isPost() also marks as a
 * POST, carries parameters.
 */
#include "TalvexFramework/steps/compliance_contract/terms_and_conditions/terms_and_conditions_request.h"

#include "TalvexFramework/core/helpers/overloaded.h"

namespace talvex {

std::string TermsAndConditionsRequest::path() const {
  return std::visit(Overloaded{
                        [](const GetOrganizationTermsFileId&) -> std::string {
                          return "/onboarding/TermsAndConditionInfo/GetDefaultTermsId";
                        },
                        [](const GetTermsFile& file) -> std::string {
                          // Example: GetTermsFile{12} gives
                          // ".../TermsAndConditionFile/GetTemplateById/12".
                          return "/onboarding/TermsAndConditionFile/GetTemplateById/" + std::to_string(file.id);
                        },
                        [](const AgreeTermsAndConditionsUseCaseParams&) -> std::string {
                          return "/onboarding/TermsAndConditionInfo/InsertTermsAndConditionInfo";
                        },
                    },
                    case_);
}

RequestParameters TermsAndConditionsRequest::parameters() const {
  if (const auto* agree = std::get_if<AgreeTermsAndConditionsUseCaseParams>(&case_)) {
    return Parameters{{"isAccept", agree->isAccept}, {"currentTermsAndConditionId", agree->currentTermsAndConditionId}};
  }
  // monostate means no body; both GET cases end here.
  return std::monostate{};
}

}  // namespace talvex
