// JSON mapping of the passport upload reply (internal; .cpp files only). A present value of the
// wrong type, or a passport record that does not decode, fails the whole reply.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_INTERNAL_PASSPORT_REQUEST_MODELS_JSON_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_INTERNAL_PASSPORT_REQUEST_MODELS_JSON_H_

#include <nlohmann/json.hpp>

#include "TalvexFramework/steps/documents_face/passport/passport_request_models.h"

namespace talvex {

void from_json(const nlohmann::json& j, UploadPassportImageResponseModel& model);
void to_json(nlohmann::json& j, const UploadPassportImageResponseModel& model);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_PASSPORT_INTERNAL_PASSPORT_REQUEST_MODELS_JSON_H_
