// An image upload: the Base64 text of a JPEG image. A plain value.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_UPLOAD_DOCUMENT_REQUEST_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_UPLOAD_DOCUMENT_REQUEST_MODEL_H_

#include <string>

#include "TalvexFramework/networking/request/parameter_value.h"

namespace talvex {

struct UploadDocumentRequestModel {
  std::string image;

  // {"image": text}.
  Parameters parameters() const { return Parameters{{"image", image}}; }
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_UPLOAD_DOCUMENT_REQUEST_MODEL_H_
