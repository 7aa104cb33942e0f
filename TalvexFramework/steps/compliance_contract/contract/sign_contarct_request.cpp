/*
 * Maps each request case to its endpoint, method and body by inspecting the stored variant; the
 * static makers in the header choose the case.
 */
#include "TalvexFramework/steps/compliance_contract/contract/sign_contarct_request.h"

#include "TalvexFramework/core/helpers/overloaded.h"

namespace talvex {

std::string SignContarctRequest::path() const {
  return std::visit(
      Overloaded{
          [](const GetVekSignContractVersion&) { return "/SignContractRequest/GetVekSignContractVersion"; },
          [](const GetCurrentTextTemplate&) { return "/SignContractRequest/GetCurrentTextTemplate"; },
          [](const GetSignContractFile&) { return "/SignContractRequest/GetSignContractFile"; },
          [](const SendOtp&) { return "/LowRiskDigitalSignature/SendOtp"; },
          [](const ValidateOtpAndSignFile&) { return "/LowRiskDigitalSignature/ValidateOtpAndSignFile"; },
      },
      case_);
}

// Only the version and whole-file cases are GET; the other three, including the bodiless SendOtp,
// are POST.
bool SignContarctRequest::isPost() const {
  return !std::holds_alternative<GetVekSignContractVersion>(case_) &&
         !std::holds_alternative<GetSignContractFile>(case_);
}

// Only the section-text and code-check cases carry a body; every other case returns an empty
// monostate.
RequestParameters SignContarctRequest::parameters() const {
  if (const auto* section = std::get_if<GetCurrentTextTemplate>(&case_)) return section->model.parameters();
  if (const auto* check = std::get_if<ValidateOtpAndSignFile>(&case_)) return Parameters{{"otp", check->otp}};
  return std::monostate{};
}

}  // namespace talvex
