// The security-question check that the authentication flow and the update flow's security-question
// gate share: one of the applicant's questions is fetched, and the typed answer is sent with its
// id. A refused answer ends the session; a question that cannot be had is published as
// QuestionNotFetched (an AuthError goes to `error` and ends the session). Each flow gives its two
// requests.
//
//   input.send(SecurityQuestionCheckInput::GetQuestion{});
//   input.send(SecurityQuestionCheckInput::SubmitAnswer{.id = 7, .answer = "Nile"});
//
// Thread contract: inputs on the main queue; replies are handled on the URL session's queue, where
// isLoading, error and the outputs are sent.
#ifndef TALVEXFRAMEWORK_FLOWS_CHECKS_SECURITY_QUESTION_CHECK_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_CHECKS_SECURITY_QUESTION_CHECK_VIEW_MODEL_H_

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "TalvexFramework/core/validators/answer_field_validator.h"
#include "TalvexFramework/flows/checks/check_view_model.h"
#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/steps/contact_credentials/security_question_model.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"

namespace talvex {

struct SecurityQuestionCheckInput {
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

struct SecurityQuestionCheckOutput {
  struct QuestionFetched {
    SecurityQuestionModel question;
    bool operator==(const QuestionFetched&) const = default;
  };
  struct SubmittedSuccessfully {
    bool operator==(const SubmittedSuccessfully&) const = default;
  };
  // The question could not be had (an AuthError goes to `error` instead).
  struct QuestionNotFetched {
    std::shared_ptr<const TalvexError> error;
    bool operator==(const QuestionNotFetched&) const = default;
  };
  using Case = std::variant<QuestionFetched, SubmittedSuccessfully, QuestionNotFetched>;
};

class SecurityQuestionCheckViewModel
    : public CheckViewModel,
      public InputOutputViewModel<SecurityQuestionCheckViewModel, SecurityQuestionCheckInput::Case,
                                  SecurityQuestionCheckOutput::Case> {
 public:
  using Input = SecurityQuestionCheckInput::Case;
  using Output = SecurityQuestionCheckOutput::Case;

  // Shared with the screen's answer field.
  const std::shared_ptr<AnswerFieldValidator>& answerFieldValidator() const { return answerFieldValidator_; }
  // The last question fetched.
  std::optional<SecurityQuestionModel> securityQuestion() const;

 protected:
  // Either input is ignored while a request of this view model runs.
  void handle(const Input& input) override;

  // The flow's requests: a question fetched, an answer checked.
  virtual CheckCall<SecurityQuestionModel> fetchQuestion() = 0;
  virtual CheckCall<EmptyResponseModel> checkAnswer(const SecurityQuestionCheckInput::SubmitAnswer& answer) = 0;

 private:
  void getQuestion();
  void received(const SecurityQuestionModel& question);

  const std::shared_ptr<AnswerFieldValidator> answerFieldValidator_ = std::make_shared<AnswerFieldValidator>();
  mutable std::mutex questionMutex_;
  std::optional<SecurityQuestionModel> securityQuestion_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_CHECKS_SECURITY_QUESTION_CHECK_VIEW_MODEL_H_
