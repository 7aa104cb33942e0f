// The security-question step's two calls, with the session token:
//   getQuestions     GET  "/onboarding/SecurityQuestionsInfo"   reply: [{"id", "question"}, …]
//   submitQuestions  POST "/onboarding/SecurityQuestionsInfo"   body: [{"securityQuestionId", "answer"}, …]
// The answers' body is the list itself, a top-level JSON array.
// Thread contract: an immutable value; safe to share and read from any thread.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_SECURITY_QUESTIONS_SECURITY_QUESTIONS_REQUEST_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_SECURITY_QUESTIONS_SECURITY_QUESTIONS_REQUEST_H_

#include <optional>
#include <vector>

#include "TalvexFramework/networking/request/request_protocol.h"
#include "TalvexFramework/steps/contact_credentials/security_question_model.h"

namespace talvex {

class SecurityQuestionsRequest final : public RequestProtocol {
 public:
  static SecurityQuestionsRequest getQuestions() { return SecurityQuestionsRequest(std::nullopt); }
  static SecurityQuestionsRequest submitQuestions(std::vector<AnswerdQuestionModel> answers) {
    return SecurityQuestionsRequest(std::move(answers));
  }

  std::string path() const override { return "/onboarding/SecurityQuestionsInfo"; }
  bool isPost() const override { return answers_.has_value(); }
  bool isEncodable() const override { return true; }
  RequestParameters parameters() const override;

 private:
  explicit SecurityQuestionsRequest(std::optional<std::vector<AnswerdQuestionModel>> answers)
      : answers_(std::move(answers)) {}
  std::optional<std::vector<AnswerdQuestionModel>> answers_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_SECURITY_QUESTIONS_SECURITY_QUESTIONS_REQUEST_H_
