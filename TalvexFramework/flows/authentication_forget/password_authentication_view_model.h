// The password check of authentication: the shared password check with the mode's request
// (POST "/authentication/PasswordAuthentication/VerifyPassword"). A failed check ends the session.
//
//   auto model = std::make_shared<PasswordAuthenticationViewModel>(engine, authenticatePasswordUseCase);
//
// Thread contract: as PasswordCheckViewModel.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_PASSWORD_AUTHENTICATION_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_PASSWORD_AUTHENTICATION_VIEW_MODEL_H_

#include <memory>
#include <string>

#include "TalvexFramework/flows/checks/authentication_step_view_model.h"
#include "TalvexFramework/flows/checks/password_check_view_model.h"

namespace talvex {

class AuthenticatePasswordUseCase;

class PasswordAuthenticationViewModel final : public PasswordCheckViewModel, public AuthenticationStepViewModel {
 public:
  PasswordAuthenticationViewModel(std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
                                  std::shared_ptr<AuthenticatePasswordUseCase> authenticatePasswordUseCase);

 protected:
  CheckCall<EmptyResponseModel> checkPassword(const std::string& password) override;

 private:
  const std::shared_ptr<AuthenticatePasswordUseCase> authenticatePasswordUseCase_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_PASSWORD_AUTHENTICATION_VIEW_MODEL_H_
