/*
 * Gives each alternative of the request variant its path and its body by visiting it with
 * Overloaded. std::visit needs every alternative handled, so a case added to Case must get a
 * branch in both visits here or the file stops compiling.
 */
#include "TalvexFramework/steps/documents_face/national_id/national_id_request.h"

#include "TalvexFramework/core/helpers/overloaded.h"

namespace talvex {

namespace {

Parameters uploadBody(const UploadDocumentRequestModel& model) {
  // "image" is always sent and "customerId" only when present; a model with customerId "7" gives
  // {"image": …, "customerId": "7"}.
  Parameters body{{"image", model.image}};
  if (model.customerId) body.emplace("customerId", *model.customerId);
  return body;
}

}  // namespace

std::string NationalIdRequest::path() const {
  return std::visit(
      Overloaded{
          [](const UploadFrontImage&) -> std::string { return "/onboarding/NationalId/UploadFrontImage"; },
          [](const ApproveFrontNationalIdRequestModel&) -> std::string {
            return "/onboarding/NationalId/ApproveFrontImage";
          },
          [](const UploadBackImage&) -> std::string { return "/onboarding/NationalId/UploadBackImage"; },
          [](const SelectNationalIdRequestModel& m) -> std::string {
            // The flag becomes part of the path itself: isNationalId false gives
            // "/onboarding/Request/SelectNationalIdStep/false".
            return std::string("/onboarding/Request/SelectNationalIdStep/") + (m.isNationalId ? "true" : "false");
          },
          [](const ApproveBackImage&) -> std::string { return "/onboarding/NationalId/ApproveBackImage"; },
      },
      case_);
}

RequestParameters NationalIdRequest::parameters() const {
  return std::visit(Overloaded{
                        [](const UploadFrontImage& c) -> RequestParameters { return uploadBody(c.requstModel); },
                        [](const ApproveFrontNationalIdRequestModel& m) -> RequestParameters { return m.parameters(); },
                        [](const UploadBackImage& c) -> RequestParameters { return uploadBody(c.requstModel); },
                        [](const SelectNationalIdRequestModel&) -> RequestParameters { return std::monostate{}; },
                        [](const ApproveBackImage&) -> RequestParameters { return std::monostate{}; },
                    },
                    case_);
}

}  // namespace talvex
