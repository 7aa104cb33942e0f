// The authentication checks that ask the applicant nothing: the same device (step kind 7), whose
// screen sends the device's vendor identifier, and the document expiry (kind 6), which sends
// nothing. Each is sent once when its screen loads, with no loader shown; every failure ends the
// session (an AuthError, "authenticationFailed" for a reply that does not decode).
//
//   input.send(DeviceCheckInput::SubmitDeviceUDID{"5F0C…"});
//
// Thread contract: inputs on the main queue; replies are handled on the URL session's queue,
// where isLoading, error and the outputs are sent.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SILENT_CHECK_VIEW_MODELS_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SILENT_CHECK_VIEW_MODELS_H_

#include <memory>
#include <string>
#include <variant>

#include "TalvexFramework/flows/authentication_forget/authentication_step_support.h"
#include "TalvexFramework/flows/checks/device_check_view_model.h"
#include "TalvexFramework/uikit/base/input_output_view_model.h"

namespace talvex {

class AuthenticateUsingSameUDIDUseCase;
class AuthenticateIdOrPassportExpirationUseCase;

class SameUDIDAuthenticationViewModel final : public DeviceCheckViewModel, public AuthenticationStepViewModel {
 public:
  SameUDIDAuthenticationViewModel(std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
                                  std::shared_ptr<AuthenticateUsingSameUDIDUseCase> authenticateUsingSameUDIDUseCase);

 protected:
  CheckCall<EmptyResponseModel> checkDevice(const std::string& udid) override;

 private:
  const std::shared_ptr<AuthenticateUsingSameUDIDUseCase> authenticateUsingSameUDIDUseCase_;
};

struct NationalIDOrPassportExpirationAuthenticationInput {
  struct AuthenticateExpiration {
    bool operator==(const AuthenticateExpiration&) const = default;
  };
  using Case = std::variant<AuthenticateExpiration>;
};
struct NationalIDOrPassportExpirationAuthenticationOutput {
  struct AuthenticatedSuccessfully {
    bool operator==(const AuthenticatedSuccessfully&) const = default;
  };
  using Case = std::variant<AuthenticatedSuccessfully>;
};

class NationalIDOrPassportExpirationAuthenticationViewModel final
    : public AuthenticationStepViewModelBase,
      public InputOutputViewModel<NationalIDOrPassportExpirationAuthenticationViewModel,
                                  NationalIDOrPassportExpirationAuthenticationInput::Case,
                                  NationalIDOrPassportExpirationAuthenticationOutput::Case> {
 public:
  using Input = NationalIDOrPassportExpirationAuthenticationInput::Case;
  using Output = NationalIDOrPassportExpirationAuthenticationOutput::Case;

  NationalIDOrPassportExpirationAuthenticationViewModel(
      std::shared_ptr<AuthenticationConfigurationsViewModel> engine,
      std::shared_ptr<AuthenticateIdOrPassportExpirationUseCase> authenticateIdOrPassportExpirationUseCase);

 protected:
  void handle(const Input& input) override;

 private:
  const std::shared_ptr<AuthenticateIdOrPassportExpirationUseCase> authenticateIdOrPassportExpirationUseCase_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_SILENT_CHECK_VIEW_MODELS_H_
