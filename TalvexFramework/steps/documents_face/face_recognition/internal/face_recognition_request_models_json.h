// JSON mapping of the selfie upload's reply (internal; .cpp files only). Every key is optional, a
// null is absent, unknown keys are ignored; a value of the wrong type fails the whole reply.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_INTERNAL_FACE_RECOGNITION_REQUEST_MODELS_JSON_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_INTERNAL_FACE_RECOGNITION_REQUEST_MODELS_JSON_H_

#include <nlohmann/json.hpp>

#include "TalvexFramework/steps/documents_face/face_recognition/face_recognition_request_models.h"

namespace talvex {

void from_json(const nlohmann::json& j, UploadFaceImageData& data);
void from_json(const nlohmann::json& j, UploadFaceImageResponseModel& model);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_FACE_RECOGNITION_INTERNAL_FACE_RECOGNITION_REQUEST_MODELS_JSON_H_
