// The records of the national-ID calls: the choice, the front approval body and the upload reply.
// Plain values.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_REQUEST_MODELS_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_REQUEST_MODELS_H_

#include <optional>
#include <string>

#include "TalvexFramework/core/state/customer_data_model.h"
#include "TalvexFramework/networking/request/parameter_value.h"

namespace talvex {

// true: the applicant chose the national ID; false: the passport.
struct SelectNationalIdRequestModel {
  bool isNationalId = true;
};

struct ApproveFrontNationalIdRequestModel {
  std::optional<std::string> fullNameEn{};
  std::optional<std::string> firstNameEn{};
  std::optional<std::string> familyNameEn{};

  // An empty first name sends all three keys as empty texts; otherwise each present name is sent
  // and each absent one left out.
  Parameters parameters() const;
};

// The reply of both uploads; only isSuccess true counts as read. errorCode "10103": the national
// ID already belongs to an applicant.
struct UploadNationalIdImageResponseModel {
  std::optional<bool> isSuccess{};
  std::optional<std::string> message{};
  std::optional<std::string> errorCode{};
  std::optional<CustomerDataModel> customerData{};
};

// The reply of the document choice: an acknowledgement without fields; every JSON reply decodes.
struct SelectPersonalConfirmationResponseModel {
  bool operator==(const SelectPersonalConfirmationResponseModel&) const = default;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_REQUEST_MODELS_H_
