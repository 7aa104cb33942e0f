// JSON mapping of the national-ID replies (internal; .cpp files only). A present value of the wrong
// type, or a customer record that does not decode, fails the whole upload reply; the choice's
// reply reads nothing.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_INTERNAL_NATIONAL_ID_REQUEST_MODELS_JSON_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_INTERNAL_NATIONAL_ID_REQUEST_MODELS_JSON_H_

#include <nlohmann/json.hpp>

#include "TalvexFramework/steps/documents_face/national_id/national_id_request_models.h"

namespace talvex {

void from_json(const nlohmann::json& j, UploadNationalIdImageResponseModel& model);
void to_json(nlohmann::json& j, const UploadNationalIdImageResponseModel& model);
inline void from_json(const nlohmann::json&, SelectPersonalConfirmationResponseModel&) {}
inline void to_json(nlohmann::json& j, const SelectPersonalConfirmationResponseModel&) { j = nlohmann::json::object(); }

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_INTERNAL_NATIONAL_ID_REQUEST_MODELS_JSON_H_
