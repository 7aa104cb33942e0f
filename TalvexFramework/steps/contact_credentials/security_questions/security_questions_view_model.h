// The security-question step's view model: loads the questions, collects two answers (each
// answered question leaves the list) and sends the third together with them, three answers in
// answering order. A retry after a failed submission sends the two kept answers and the current
// one again, never more.
//
//   viewModel->transform(input.eraseToAnyPublisher(), cancellables);
//   input.send(SecurityQuestionsViewModel::GetQuestions{});        // -> QuestionsFetched, or a failure
//   input.send(SecurityQuestionsViewModel::AddQuestion{id, answer}); // -> QuestionAdded, or the submission
//
// A list with fewer than three questions, or one that does not decode, is published as
// QuestionsUnavailable; a TalvexError goes to `error`, followed by QuestionsFailed. Inputs while a
// call is on its way are ignored.
// Thread contract: main queue only (replies are handled after a hop to the main queue); the
// subjects may be read from any thread.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_SECURITY_QUESTIONS_SECURITY_QUESTIONS_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_SECURITY_QUESTIONS_SECURITY_QUESTIONS_VIEW_MODEL_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "TalvexFramework/core/state/customer_data_model.h"
#include "TalvexFramework/core/validators/answer_field_validator.h"
#include "TalvexFramework/steps/contact_credentials/security_questions/security_questions_use_cases.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"

namespace talvex {

class AppConfigurationsViewModel;

struct SecurityQuestionsAddQuestion {
  std::int64_t id = 0;
  std::string answer;
};
struct SecurityQuestionsGetQuestions {};
struct SecurityQuestionsFetched {
  std::vector<SecurityQuestionModel> questions;
};
struct SecurityQuestionsSubmittedSuccessfully {};
struct SecurityQuestionAdded {};
struct SecurityQuestionsUnavailable {};
struct SecurityQuestionsFailed {};

class SecurityQuestionsViewModel final
    : public RequestStateViewModel,
      public InputOutputViewModel<
          SecurityQuestionsViewModel, std::variant<SecurityQuestionsAddQuestion, SecurityQuestionsGetQuestions>,
          std::variant<SecurityQuestionsFetched, SecurityQuestionsSubmittedSuccessfully, SecurityQuestionAdded,
                       SecurityQuestionsUnavailable, SecurityQuestionsFailed>> {
 public:
  using AddQuestion = SecurityQuestionsAddQuestion;
  using GetQuestions = SecurityQuestionsGetQuestions;
  using QuestionsFetched = SecurityQuestionsFetched;
  using SubmittedSuccessfully = SecurityQuestionsSubmittedSuccessfully;
  using QuestionAdded = SecurityQuestionAdded;
  using QuestionsUnavailable = SecurityQuestionsUnavailable;
  using QuestionsFailed = SecurityQuestionsFailed;
  using Input = std::variant<AddQuestion, GetQuestions>;
  using Output =
      std::variant<QuestionsFetched, SubmittedSuccessfully, QuestionAdded, QuestionsUnavailable, QuestionsFailed>;

  // The answers sent together.
  static constexpr std::size_t kRequiredAnswers = 3;

  // The calls the questions come from and go to: the onboarding step's, or the update flow's.
  using GetQuestionsCall = UseCase<GetSecuirtyQuestionsUseCaseParams, std::vector<SecurityQuestionModel>>;
  using SubmitQuestionsCall = UseCase<SubmitSecuirtyQuestionsUseCaseParams, EmptyResponseModel>;

  SecurityQuestionsViewModel(std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
                             std::shared_ptr<GetQuestionsCall> getSecurityQuestionsUseCase,
                             std::shared_ptr<SubmitQuestionsCall> submitSecurityQuestionsUseCase);

  const std::shared_ptr<AppConfigurationsViewModel>& configurationViewModel() const { return configurationViewModel_; }
  const std::shared_ptr<AnswerFieldValidator>& answerFieldValidator() const { return answerFieldValidator_; }
  // The questions still offered, the answers kept and how many were accepted (main queue).
  const std::vector<SecurityQuestionModel>& securityQuestions() const { return securityQuestions_; }
  const std::vector<AnswerdQuestionModel>& answerdQuestions() const { return answerdQuestions_; }
  int answeredQuestionsCount() const { return answeredQuestionsCount_; }

 protected:
  void handle(const Input& input) override;

 private:
  void getQuestions();
  void finishQuestions(const platform::reactive::Completion& completion);
  void addQuestion(const AddQuestion& answer);
  void submit(std::vector<AnswerdQuestionModel> answers);
  void finishSubmission(const platform::reactive::Completion& completion);

  const std::shared_ptr<AppConfigurationsViewModel> configurationViewModel_;
  const std::shared_ptr<GetQuestionsCall> getSecurityQuestionsUseCase_;
  const std::shared_ptr<SubmitQuestionsCall> submitSecurityQuestionsUseCase_;
  // Held as the step holds it; never read here.
  const CustomerDataModel customerData_{};
  std::shared_ptr<AnswerFieldValidator> answerFieldValidator_ = std::make_shared<AnswerFieldValidator>();
  std::vector<SecurityQuestionModel> securityQuestions_;
  std::vector<AnswerdQuestionModel> answerdQuestions_;
  int answeredQuestionsCount_ = 0;
  std::optional<std::vector<SecurityQuestionModel>> receivedQuestions_;
  bool submitted_ = false;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_SECURITY_QUESTIONS_SECURITY_QUESTIONS_VIEW_MODEL_H_
