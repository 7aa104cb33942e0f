// The national-ID calls of onboarding, all POST with the session token:
//
//   NationalIdRequest::uploadFrontImage(model)   // "/onboarding/NationalId/UploadFrontImage" {"image", "customerId"?}
//   NationalIdRequest::approveFrontImage(model)  // "/onboarding/NationalId/ApproveFrontImage" (names)
//   NationalIdRequest::uploadBackImage(model)    // "/onboarding/NationalId/UploadBackImage" {"image", "customerId"?}
//   NationalIdRequest::selectPersonalConfirmation({true})
//                                                // "/onboarding/Request/SelectNationalIdStep/true", no body
//   NationalIdRequest::approveBackImage()        // "/onboarding/NationalId/ApproveBackImage", no body
//
// Thread contract: an immutable value; safe to share and read from any thread.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_REQUEST_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_REQUEST_H_

#include <string>
#include <variant>

#include "TalvexFramework/networking/request/request_protocol.h"
#include "TalvexFramework/steps/documents_face/capture/upload_document_request_model.h"
#include "TalvexFramework/steps/documents_face/national_id/national_id_request_models.h"

namespace talvex {

// Holds one call as a variant case. The constructor is private, so the static factories are the
// only way to build a request, and the case cannot change afterwards.
class NationalIdRequest final : public RequestProtocol {
 public:
  // A wrapper is needed because both uploads carry the same model type, and a variant with two
  // identical alternatives could not tell them apart when constructed; the two wrappers make them
  // distinct.
  struct UploadFrontImage {
    UploadDocumentRequestModel requstModel;
  };
  struct UploadBackImage {
    UploadDocumentRequestModel requstModel;
  };
  // An empty tag, because the back approval carries no data.
  struct ApproveBackImage {};
  using Case = std::variant<UploadFrontImage, ApproveFrontNationalIdRequestModel, UploadBackImage,
                            SelectNationalIdRequestModel, ApproveBackImage>;

  static NationalIdRequest uploadFrontImage(UploadDocumentRequestModel requstModel) {
    return NationalIdRequest(UploadFrontImage{std::move(requstModel)});
  }
  // The front approval's model is itself the variant alternative, and its parameters() supplies
  // the body.
  static NationalIdRequest approveFrontImage(ApproveFrontNationalIdRequestModel requstModel) {
    return NationalIdRequest(std::move(requstModel));
  }
  static NationalIdRequest uploadBackImage(UploadDocumentRequestModel requstModel) {
    return NationalIdRequest(UploadBackImage{std::move(requstModel)});
  }
  static NationalIdRequest selectPersonalConfirmation(SelectNationalIdRequestModel requestModel) {
    // The model is taken by value and copied into the case.
    return NationalIdRequest(requestModel);
  }
  static NationalIdRequest approveBackImage() { return NationalIdRequest(ApproveBackImage{}); }

  // Gives read access to the chosen case, for example to tell the calls apart.
  const Case& value() const { return case_; }

  std::string path() const override;
  // Every case is sent as POST.
  bool isPost() const override { return true; }
  RequestParameters parameters() const override;

 private:
  explicit NationalIdRequest(Case value) : case_(std::move(value)) {}
  Case case_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_REQUEST_H_
