// The security-question check of authentication: the shared security-question check with the
// mode's requests ("/authentication/CheckSecurityQuestions/GetRandomQuestion" and ".../Validate").
//
//   auto model = std::make_shared<SecurityQuestionAuthenticationViewModel>(engine, get, validate);
//
// Thread contract: as SecurityQuestionCheckViewModel.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SECURITY_QUESTION_AUTHENTICATION_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SECURITY_QUESTION_AUTHENTICATION_VIEW_MODEL_H_

#include <memory>

#include "TalvexFramework/flows/checks/authentication_step_view_model.h"
#include "TalvexFramework/flows/checks/security_question_check_view_model.h"

namespace talvex {

// Declared here only; the definitions are needed in the .cpp, where the use cases are executed.
class GetSecurityQuestionUseCase;
class ValidateSecurityQuestionAuthenticationUseCase;

// Joins two bases. The shared question check drives the form and calls the two overrides below.
// The step protocol holds the authentication engine.
class SecurityQuestionAuthenticationViewModel final : public SecurityQuestionCheckViewModel,
                                                      public AuthenticationStepViewModel {
 public:
  // Both use cases are kept for the model's lifetime. The engine is handed to
  // AuthenticationStepViewModel.
  SecurityQuestionAuthenticationViewModel(
      std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
      std::shared_ptr<GetSecurityQuestionUseCase> getSecurityQuestionUseCase,
      std::shared_ptr<ValidateSecurityQuestionAuthenticationUseCase> validateSecurityQuestionAuthenticationUseCase);

 protected:
  // The shared check calls this when it needs a question; it returns the use case's request.
  CheckCall<SecurityQuestionModel> fetchQuestion() override;
  // Called with the answer the applicant submitted.
  CheckCall<EmptyResponseModel> checkAnswer(const SecurityQuestionCheckInput::SubmitAnswer& answer) override;

 private:
  // Held const, so the use cases cannot be swapped after construction, unlike the engine, which
  // has a setter.
  const std::shared_ptr<GetSecurityQuestionUseCase> getSecurityQuestionUseCase_;
  const std::shared_ptr<ValidateSecurityQuestionAuthenticationUseCase> validateSecurityQuestionAuthenticationUseCase_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SECURITY_QUESTION_AUTHENTICATION_VIEW_MODEL_H_
