/*
 * Binds the shared security-question check to the authentication mode's two use cases.
 * fetchQuestion sends an empty request. checkAnswer forwards the submitted id and answer for
 * validation. The engine is passed on to AuthenticationStepViewModel unchanged.
 */
#include "TalvexFramework/flows/authentication_forget/security_question_authentication_view_model.h"

#include "TalvexFramework/flows/authentication_forget/authentication_credential_use_cases.h"

namespace talvex {

SecurityQuestionAuthenticationViewModel::SecurityQuestionAuthenticationViewModel(
    std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
    std::shared_ptr<GetSecurityQuestionUseCase> getSecurityQuestionUseCase,
    std::shared_ptr<ValidateSecurityQuestionAuthenticationUseCase> validateSecurityQuestionAuthenticationUseCase)
    : AuthenticationStepViewModel(std::move(engine)),
      getSecurityQuestionUseCase_(std::move(getSecurityQuestionUseCase)),
      validateSecurityQuestionAuthenticationUseCase_(std::move(validateSecurityQuestionAuthenticationUseCase)) {}

CheckCall<SecurityQuestionModel> SecurityQuestionAuthenticationViewModel::fetchQuestion() {
  // The request goes out with every field left at its default.
  return getSecurityQuestionUseCase_->execute({});
}

CheckCall<EmptyResponseModel> SecurityQuestionAuthenticationViewModel::checkAnswer(
    const SecurityQuestionCheckInput::SubmitAnswer& answer) {
  // The form's submitted id and answer are copied field by field into the use case's request.
  return validateSecurityQuestionAuthenticationUseCase_->execute({.id = answer.id, .answer = answer.answer});
}

}  // namespace talvex
