/*
 * Builds the upload body from the model: "image" goes in every time, and each optional field adds
 * its key only when it holds a value.
 */
#include "TalvexFramework/steps/documents_face/capture/upload_document_request_model.h"

namespace talvex {

Parameters UploadDocumentRequestModel::parameters() const {
  Parameters body{{"image", image}};
  if (updateStep) body.emplace("updateStep", rawValue(*updateStep));
  if (customerId) body.emplace("customerId", *customerId);
  if (video) body.emplace("record", *video);
  if (smileLivenessScore) body.emplace("score", *smileLivenessScore);
  return body;
}

}  // namespace talvex
