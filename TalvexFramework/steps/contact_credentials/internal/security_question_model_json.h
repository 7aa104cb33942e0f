// JSON mappings of the security-question record, decoded (a missing "id" or "question", or one of
// another type, throws nlohmann::json::exception), and of an answer, encoded for the answers upload.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_INTERNAL_SECURITY_QUESTION_MODEL_JSON_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_INTERNAL_SECURITY_QUESTION_MODEL_JSON_H_

#include <nlohmann/json.hpp>

#include "TalvexFramework/steps/contact_credentials/security_question_model.h"

namespace talvex {

void from_json(const nlohmann::json& j, SecurityQuestionModel& model);
void to_json(nlohmann::json& j, const AnswerdQuestionModel& model);

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_INTERNAL_SECURITY_QUESTION_MODEL_JSON_H_
