#include "TalvexFramework/flows/authentication_forget/security_question_authentication_view_model.h"

#include "TalvexFramework/core/helpers/overloaded.h"
#include "TalvexFramework/flows/authentication_forget/authentication_credential_use_cases.h"
#include "TalvexFramework/uikit/base/request_hold.h"

namespace talvex {

using platform::reactive::Completion;
using Out = SecurityQuestionAuthenticationOutput;

SecurityQuestionAuthenticationViewModel::SecurityQuestionAuthenticationViewModel(
    std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
    std::shared_ptr<GetSecurityQuestionUseCase> getSecurityQuestionUseCase,
    std::shared_ptr<ValidateSecurityQuestionAuthenticationUseCase> validateSecurityQuestionAuthenticationUseCase)
    : AuthenticationStepViewModelBase(std::move(engine)),
      getSecurityQuestionUseCase_(std::move(getSecurityQuestionUseCase)),
      validateSecurityQuestionAuthenticationUseCase_(std::move(validateSecurityQuestionAuthenticationUseCase)) {}

std::optional<SecurityQuestionModel> SecurityQuestionAuthenticationViewModel::securityQuestion() const {
  std::lock_guard lock(questionMutex_);
  return securityQuestion_;
}

void SecurityQuestionAuthenticationViewModel::handle(const Input& input) {
  std::visit(
      Overloaded{[this](const SecurityQuestionAuthenticationInput::GetQuestion&) { getQuestion(); },
                 [this](const SecurityQuestionAuthenticationInput::SubmitAnswer& answer) { submitAnswer(answer); }},
      input);
}

void SecurityQuestionAuthenticationViewModel::getQuestion() {
  if (!beginRequest()) return;
  sendLoading(true);
  const RequestHold self(shared_from_this());
  std::weak_ptr<SecurityQuestionAuthenticationViewModel> weak = self.get();
  getSecurityQuestionUseCase_->execute({})
      .sink(
          [self](const Completion& completion) {
            self->endRequest();
            self->sendLoading(false);
            if (!completion.isFailure()) return;
            auto failure = shownFailure(completion.error());
            if (std::dynamic_pointer_cast<const AuthError>(failure)) {
              self->sendError(failure);
            } else {
              self->publish(Out::QuestionNotFetched{failure});
            }
          },
          [weak](const SecurityQuestionModel& question) {
            auto model = weak.lock();
            if (!model) return;
            {
              std::lock_guard lock(model->questionMutex_);
              model->securityQuestion_ = question;
            }
            model->publish(Out::QuestionFetched{question});
          })
      .store(cancellables_);
}

void SecurityQuestionAuthenticationViewModel::submitAnswer(
    const SecurityQuestionAuthenticationInput::SubmitAnswer& answer) {
  if (!beginRequest()) return;
  sendLoading(true);
  const RequestHold self(shared_from_this());
  std::weak_ptr<SecurityQuestionAuthenticationViewModel> weak = self.get();
  validateSecurityQuestionAuthenticationUseCase_->execute({.id = answer.id, .answer = answer.answer})
      .sink(
          [self](const Completion& completion) {
            self->endRequest();
            self->sendLoading(false);
            if (completion.isFailure()) self->sendError(authenticationFailure(completion.error()));
          },
          [weak](const EmptyResponseModel&) {
            if (auto model = weak.lock()) model->publish(Out::SubmittedSuccessfully{});
          })
      .store(cancellables_);
}

}  // namespace talvex
