// Security questions: the question record that the server sends, and the answer to one question.
// Plain values; the reply's JSON mapping is in security_question_model_json.h.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_SECURITY_QUESTION_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_SECURITY_QUESTION_MODEL_H_

#include <cstdint>
#include <string>

#include "TalvexFramework/networking/request/parameter_value.h"

namespace talvex {

// {"id": integer, "question": text}; both keys are required.
struct SecurityQuestionModel {
  std::int64_t id = 0;
  std::string question;

  bool operator==(const SecurityQuestionModel&) const = default;
};

// One answer of the onboarding step: {"securityQuestionId": integer, "answer": text}, both keys
// always written; the answer is sent as typed.
struct AnswerdQuestionModel {
  std::int64_t securityQuestionId = 0;
  std::string answer;

  bool operator==(const AnswerdQuestionModel&) const = default;
};

// The applicant's answer to the question `id`.
struct VerifySecurityQuestionRequestModel {
  std::int64_t id = 0;
  std::string answer;

  // {"securityQuestionId": id as a number, "answer": text}.
  Parameters parameters() const { return Parameters{{"securityQuestionId", id}, {"answer", answer}}; }
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_SECURITY_QUESTION_MODEL_H_
