/*
 * Maps each request case to its path and body. The insert case is a POST whose body is built from
 * its params. The check case has a different path and no parameters.
 */
#include "TalvexFramework/steps/compliance_contract/electronic_signature/electronic_signature_request.h"

namespace talvex {

std::string ElectronicSignatureRequest::path() const {
  // isPost() is true only for the insert case, so any other case falls through to the check path.
  if (isPost()) return "/onboarding/ElectronicSignatureInfo/InsertElectronicSignatureInfo";
  return "/onboarding/ElectronicSignatureInfo/CurrentRequestHasNationalId";
}

RequestParameters ElectronicSignatureRequest::parameters() const {
  const auto* insert = std::get_if<InsertElectronicSignatureUseCaseParams>(&case_);
  // The check call carries no parameters.
  if (!insert) return std::monostate{};
  Parameters body{{"status", insert->status}};
  if (insert->nationalId) body.emplace("nationalId", *insert->nationalId);
  if (insert->phoneNumber) body.emplace("phoneNumber", *insert->phoneNumber);
  if (insert->email) body.emplace("email", *insert->email);
  return body;
}

}  // namespace talvex
