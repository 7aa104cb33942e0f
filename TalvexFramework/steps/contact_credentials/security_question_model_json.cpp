/*
 * Maps the security-question record read from the server, and the answer written back, to and from
 * JSON.
 */
#include "TalvexFramework/steps/contact_credentials/internal/security_question_model_json.h"

namespace talvex {

void from_json(const nlohmann::json& j, SecurityQuestionModel& model) {
  const nlohmann::json& id = j.at("id");
  // A number with a fraction is no question id.
  if (!id.is_number_integer()) {
    // Reported as nlohmann's type_error, the same kind that get() throws for a value of the wrong
    // type.
    throw nlohmann::json::type_error::create(302, "\"id\" must be an integer", &id);
  }
  model.id = id.get<std::int64_t>();
  model.question = j.at("question").get<std::string>();
}

void to_json(nlohmann::json& j, const AnswerdQuestionModel& model) {
  j = nlohmann::json{{"securityQuestionId", model.securityQuestionId}, {"answer", model.answer}};
}

}  // namespace talvex
