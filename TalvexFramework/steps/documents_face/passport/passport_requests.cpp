/*
 * Gives each passport request case its path and body map: the upload or the approval.
 */
#include "TalvexFramework/steps/documents_face/passport/passport_requests.h"

namespace talvex {

std::string PassportRequests::path() const {
  // Any case that is not an upload is the approval.
  if (std::holds_alternative<UploadDocumentRequestModel>(case_)) return "/onboarding/Passport/UploadPassportImage";
  return "/onboarding/Passport/Approve";
}

RequestParameters PassportRequests::parameters() const {
  if (const auto* upload = std::get_if<UploadDocumentRequestModel>(&case_)) {
    Parameters body{{"image", upload->image}};
    // With customerId unset the body is just {"image": ...}.
    if (upload->customerId) body.emplace("customerId", *upload->customerId);
    return body;
  }
  // The approval model builds its own map, which is empty when the name is absent.
  return std::get<ApprovePassportRequestModel>(case_).parameters();
}

}  // namespace talvex
