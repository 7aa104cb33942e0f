// The security-question check of authentication: one random question of the applicant's is
// fetched, and the typed answer is sent with its id. A refused answer ends the session; a question
// that cannot be fetched or read is published as QuestionNotFetched (an AuthError goes to `error`
// and ends the session).
//
//   input.send(SecurityQuestionAuthenticationInput::GetQuestion{});
//   input.send(SecurityQuestionAuthenticationInput::SubmitAnswer{.id = 7, .answer = "Nile"});
//
// Thread contract: inputs on the main queue; replies are handled on the URL session's queue, where
// isLoading, error and the outputs are sent.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SECURITY_QUESTION_AUTHENTICATION_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SECURITY_QUESTION_AUTHENTICATION_VIEW_MODEL_H_

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "TalvexFramework/core/validators/answer_field_validator.h"
#include "TalvexFramework/flows/authentication_forget/authentication_step_support.h"
#include "TalvexFramework/steps/contact_credentials/security_question_model.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"

namespace talvex {

class GetSecurityQuestionUseCase;
class ValidateSecurityQuestionAuthenticationUseCase;

struct SecurityQuestionAuthenticationInput {
  struct SubmitAnswer {
    std::int64_t id = 0;
    std::string answer;
    bool operator==(const SubmitAnswer&) const = default;
  };
  struct GetQuestion {
    bool operator==(const GetQuestion&) const = default;
  };
  using Case = std::variant<SubmitAnswer, GetQuestion>;
};

struct SecurityQuestionAuthenticationOutput {
  struct QuestionFetched {
    SecurityQuestionModel question;
    bool operator==(const QuestionFetched&) const = default;
  };
  struct SubmittedSuccessfully {
    bool operator==(const SubmittedSuccessfully&) const = default;
  };
  // The question could not be had (an AuthError goes to `error` instead): the screen offers to
  // fetch it again or to leave.
  struct QuestionNotFetched {
    std::shared_ptr<const TalvexError> error;
    bool operator==(const QuestionNotFetched&) const = default;
  };
  using Case = std::variant<QuestionFetched, SubmittedSuccessfully, QuestionNotFetched>;
};

class SecurityQuestionAuthenticationViewModel final
    : public AuthenticationStepViewModelBase,
      public InputOutputViewModel<SecurityQuestionAuthenticationViewModel, SecurityQuestionAuthenticationInput::Case,
                                  SecurityQuestionAuthenticationOutput::Case> {
 public:
  using Input = SecurityQuestionAuthenticationInput::Case;
  using Output = SecurityQuestionAuthenticationOutput::Case;

  SecurityQuestionAuthenticationViewModel(
      std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
      std::shared_ptr<GetSecurityQuestionUseCase> getSecurityQuestionUseCase,
      std::shared_ptr<ValidateSecurityQuestionAuthenticationUseCase> validateSecurityQuestionAuthenticationUseCase);

  // Shared with the screen's answer field.
  const std::shared_ptr<AnswerFieldValidator>& answerFieldValidator() const { return answerFieldValidator_; }
  // The last question fetched.
  std::optional<SecurityQuestionModel> securityQuestion() const;

 protected:
  // Either input is ignored while a request of this view model runs.
  void handle(const Input& input) override;

 private:
  void getQuestion();
  void submitAnswer(const SecurityQuestionAuthenticationInput::SubmitAnswer& answer);

  const std::shared_ptr<GetSecurityQuestionUseCase> getSecurityQuestionUseCase_;
  const std::shared_ptr<ValidateSecurityQuestionAuthenticationUseCase> validateSecurityQuestionAuthenticationUseCase_;
  const std::shared_ptr<AnswerFieldValidator> answerFieldValidator_ = std::make_shared<AnswerFieldValidator>();
  mutable std::mutex questionMutex_;
  std::optional<SecurityQuestionModel> securityQuestion_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SECURITY_QUESTION_AUTHENTICATION_VIEW_MODEL_H_
