// The passport calls of onboarding, both POST with the session token and a body map:
//
//   PassportRequests::uploadPassportImage(model)   // "/onboarding/Passport/UploadPassportImage"
//                                                  // {"image", "customerId" when set}
//   PassportRequests::approvePassportImage(model)  // "/onboarding/Passport/Approve" {"fullNameAr" when set}
//
// Thread contract: an immutable value; safe to share and read from any thread.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_REQUESTS_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_REQUESTS_H_

#include <string>
#include <variant>

#include "TalvexFramework/networking/request/request_protocol.h"
#include "TalvexFramework/steps/documents_face/capture/upload_document_request_model.h"
#include "TalvexFramework/steps/documents_face/passport/passport_request_models.h"

namespace talvex {

class PassportRequests final : public RequestProtocol {
 public:
  using Case = std::variant<UploadDocumentRequestModel, ApprovePassportRequestModel>;

  static PassportRequests uploadPassportImage(UploadDocumentRequestModel requstModel) {
    return PassportRequests(std::move(requstModel));
  }
  static PassportRequests approvePassportImage(ApprovePassportRequestModel requstModel) {
    return PassportRequests(std::move(requstModel));
  }

  const Case& value() const { return case_; }

  std::string path() const override;
  bool isPost() const override { return true; }
  RequestParameters parameters() const override;

 private:
  explicit PassportRequests(Case value) : case_(std::move(value)) {}
  Case case_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_REQUESTS_H_
