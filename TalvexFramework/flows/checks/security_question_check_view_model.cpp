/*
 * Runs the question fetch and the answer check. handle sends GetQuestion to getQuestion and any
 * other input to the flow's checkAnswer, and both go through beginRequest so only one request runs
 * at a time. A fetched question is stored under questionMutex_ before QuestionFetched is
 * published, because the reply arrives off the main queue while securityQuestion() can be read
 * from elsewhere.
 */
#include "TalvexFramework/flows/checks/security_question_check_view_model.h"

#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

using platform::reactive::Completion;
using Out = SecurityQuestionCheckOutput;

std::optional<SecurityQuestionModel> SecurityQuestionCheckViewModel::securityQuestion() const {
  std::lock_guard lock(questionMutex_);
  return securityQuestion_;
}

void SecurityQuestionCheckViewModel::handle(const Input& input) {
  if (std::holds_alternative<SecurityQuestionCheckInput::GetQuestion>(input)) {
    getQuestion();
    return;
  }
  if (!beginRequest()) return;
  sendCheck<EmptyResponseModel>(checkAnswer(std::get<SecurityQuestionCheckInput::SubmitAnswer>(input)),
                                [self = RequestHold(shared_from_this())](const EmptyResponseModel&) {
                                  self->publish(Out::SubmittedSuccessfully{});
                                });
}

void SecurityQuestionCheckViewModel::getQuestion() {
  if (!beginRequest()) return;
  auto call = fetchQuestion();
  // A flow that gives no call is answered with an UnExpectedError through refuseRequest, after
  // beginRequest has already succeeded.
  if (!call) {
    refuseRequest(std::make_shared<UnExpectedError>("unExpectedError"));
    return;
  }
  const RequestHold self(shared_from_this());
  std::move(*call)
      .sink(
          [self](const Completion& completion) {
            // Ended on every completion, success or failure, so a later input is not ignored.
            self->endRequest();
            if (!completion.isFailure()) return;
            auto failure = shownFailure(completion.error());
            if (std::dynamic_pointer_cast<const AuthError>(failure)) {
              self->sendError(failure);
            } else {
              self->publish(Out::QuestionNotFetched{failure});
            }
          },
          [self](const SecurityQuestionModel& question) { self->received(question); })
      .store(cancellables_);
}

void SecurityQuestionCheckViewModel::received(const SecurityQuestionModel& question) {
  {
    std::lock_guard lock(questionMutex_);
    securityQuestion_ = question;
  }
  publish(Out::QuestionFetched{question});
}

}  // namespace talvex
