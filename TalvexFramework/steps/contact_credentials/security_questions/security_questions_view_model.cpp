/*
 * Runs the security-question step on the main queue. handle() routes each input to getQuestions()
 * or addQuestion(), whose calls reply on the main queue into finishQuestions() or
 * finishSubmission(), and those publish the outputs. The offered list, the two kept answers and
 * the submitted flag are shared by these paths. Questions must be fetched before any answer
 * counts, because addQuestion() accepts only ids still in securityQuestions_.
 */
#include "TalvexFramework/steps/contact_credentials/security_questions/security_questions_view_model.h"

#include <algorithm>
#include <set>

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/uikit/base/request_hold.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

using platform::dispatch::DispatchQueue;
using platform::reactive::Completion;

SecurityQuestionsViewModel::SecurityQuestionsViewModel(
    std::shared_ptr<AppConfigurationsViewModel> configurationViewModel,
    std::shared_ptr<GetQuestionsCall> getSecurityQuestionsUseCase,
    std::shared_ptr<SubmitQuestionsCall> submitSecurityQuestionsUseCase)
    : configurationViewModel_(std::move(configurationViewModel)),
      getSecurityQuestionsUseCase_(std::move(getSecurityQuestionsUseCase)),
      submitSecurityQuestionsUseCase_(std::move(submitSecurityQuestionsUseCase)) {}

void SecurityQuestionsViewModel::handle(const Input& input) {
  platform::dispatch::assertOnMainQueue();
  std::visit(Overloaded{[this](const AddQuestion& answer) { addQuestion(answer); },
                        [this](const GetQuestions&) { getQuestions(); }},
             input);
}

void SecurityQuestionsViewModel::getQuestions() {
  if (!beginRequest()) return;
  // Cleared first so that finishQuestions() sees only this call's list; a call that completes
  // without a value then fails the id check.
  receivedQuestions_.reset();
  const RequestHold self(shared_from_this());
  getSecurityQuestionsUseCase_->execute({})
      .receive(DispatchQueue::main())
      .sink([self](const Completion& completion) { self->finishQuestions(completion); },
            [self](const std::vector<SecurityQuestionModel>& questions) { self->receivedQuestions_ = questions; })
      .store(cancellables_);
}

void SecurityQuestionsViewModel::finishQuestions(const Completion& completion) {
  endRequest();
  if (completion.isFailure()) {
    if (auto failure = std::dynamic_pointer_cast<const TalvexError>(completion.error())) {
      sendError(failure);
      publish(QuestionsFailed{});
    } else {
      publish(QuestionsUnavailable{});
    }
    return;
  }
  // Three different answers need three questions with different ids: a list that repeats an id
  // would run dry before the third answer.
  std::set<std::int64_t> ids;
  if (receivedQuestions_) {
    for (const auto& question : *receivedQuestions_) ids.insert(question.id);
  }
  // For example, ids 4, 4 and 7 give a set of two, below kRequiredAnswers, so the list is refused;
  // a missing or empty list gives zero.
  if (ids.size() < kRequiredAnswers) {
    publish(QuestionsUnavailable{});
    return;
  }
  // Dereferencing is sound here: at least three distinct ids means a list arrived.
  securityQuestions_ = std::move(*receivedQuestions_);
  receivedQuestions_.reset();
  publish(QuestionsFetched{securityQuestions_});
}

void SecurityQuestionsViewModel::addQuestion(const AddQuestion& answer) {
  // After a successful submission, every further answer is ignored as well.
  if (isRequestInFlight() || submitted_) return;
  const bool offered = std::ranges::any_of(securityQuestions_, [&](const auto& q) { return q.id == answer.id; });
  const bool answered =
      std::ranges::any_of(answerdQuestions_, [&](const auto& a) { return a.securityQuestionId == answer.id; });
  // The id must still be offered and not yet kept, so an unknown or repeated id changes nothing.
  if (!offered || answered) return;
  // With two answers kept, the incoming one is the third (2 + 1 >= 3), so it is sent rather than
  // kept.
  if (answerdQuestions_.size() + 1 >= kRequiredAnswers) {
    // The last answer goes with the kept ones; a retry builds the same list again.
    auto answers = answerdQuestions_;
    answers.push_back({.securityQuestionId = answer.id, .answer = answer.answer});
    // The count already reads three while the call is out, and it stays at three if the call
    // fails.
    answeredQuestionsCount_ = static_cast<int>(answers.size());
    submit(std::move(answers));
    return;
  }
  answerdQuestions_.push_back({.securityQuestionId = answer.id, .answer = answer.answer});
  answeredQuestionsCount_ = static_cast<int>(answerdQuestions_.size());
  // Only the first two answered questions leave the offered list; the third stays, so a retry can
  // pick it again.
  std::erase_if(securityQuestions_, [&](const auto& q) { return q.id == answer.id; });
  // The validator is replaced with a new one for the next answer.
  answerFieldValidator_ = std::make_shared<AnswerFieldValidator>();
  publish(QuestionAdded{});
}

void SecurityQuestionsViewModel::submit(std::vector<AnswerdQuestionModel> answers) {
  if (!beginRequest()) return;
  const RequestHold self(shared_from_this());
  submitSecurityQuestionsUseCase_->execute({.questions = std::move(answers)})
      .receive(DispatchQueue::main())
      .sink([self](const Completion& completion) { self->finishSubmission(completion); },
            [self](const EmptyResponseModel&) { self->submitted_ = true; })
      .store(cancellables_);
}

void SecurityQuestionsViewModel::finishSubmission(const Completion& completion) {
  endRequest(completion);
  // SubmittedSuccessfully is published only when the call ended without failure and a reply value
  // has set submitted_.
  if (!completion.isFailure() && submitted_) publish(SubmittedSuccessfully{});
}

}  // namespace talvex
