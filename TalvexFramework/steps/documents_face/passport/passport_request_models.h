// The records of the passport calls: the approval body and the upload reply.
// Plain values.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_REQUEST_MODELS_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_REQUEST_MODELS_H_

#include <optional>
#include <string>

#include "TalvexFramework/core/state/customer_data_model.h"
#include "TalvexFramework/networking/request/parameter_value.h"

namespace talvex {

struct ApprovePassportRequestModel {
  std::optional<std::string> fullNameAR{};

  // {"fullNameAr": name} when the name is present, else empty.
  Parameters parameters() const {
    if (!fullNameAR) return {};
    return Parameters{{"fullNameAr", *fullNameAR}};
  }
};

// The reply of a passport upload; only isSuccess true counts as read.
struct UploadPassportImageResponseModel {
  std::optional<bool> isSuccess{};
  std::optional<std::string> message{};
  std::optional<CustomerDataModel> passportData{};
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_PASSPORT_REQUEST_MODELS_H_
