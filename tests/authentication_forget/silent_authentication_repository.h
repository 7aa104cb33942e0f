// A registry fill for the authentication step screens whose requests never answer: the screens
// build, load and send, and nothing comes back, so a test sees only what the engine does.
#ifndef TESTS_AUTHENTICATION_FORGET_SILENT_AUTHENTICATION_REPOSITORY_H_
#define TESTS_AUTHENTICATION_FORGET_SILENT_AUTHENTICATION_REPOSITORY_H_

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/core/state/customer_shared_data.h"
#include "TalvexFramework/flows/authentication_forget/authentication_configurations_view_model.h"
#include "TalvexFramework/flows/authentication_forget/authentication_credential_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_device_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_otp_use_cases.h"
#include "TalvexFramework/flows/authentication_forget/authentication_session_use_cases.h"
#include "TalvexFramework/steps/contact_credentials/get_device_location_use_case.h"
#include "platform/reactive/passthrough_subject.h"

namespace talvex::testing {

// Every method records its name and returns a subject's publisher that never sends a value. Only
// finishAll ends them, with a completion and no reply.
class SilentAuthenticationRepository final : public AuthenticationRepository {
 public:
  // All Acknowledgement methods hand out the same acknowledgements_ subject, so one finishAll ends
  // every pending one together.
  Acknowledgement authenticatePassword(const AuthenticatePasswordRequestModel&) override { return never("password"); }
  Acknowledgement verifyPhoneOtp(const VerifyAuthenticationPhoneOtpRequestModel&) override { return never("phone"); }
  Acknowledgement verifyEmailOtp(const VerifyAuthenticationEmailOtpRequestModel&) override { return never("email"); }
  Acknowledgement authenticateDeviceLocation(const SendLocationInfoRequestModel&) override { return never("location"); }
  Acknowledgement validateSecurityQuestion(const VerifySecurityQuestionRequestModel&) override {
    return never("answer");
  }
  Acknowledgement authenticateFace(const UploadDocumentRequestModel&) override { return never("face"); }
  Acknowledgement authenticateWithSameUDID(const SameUDIDAuthenticationRequestModel&) override {
    return never("device");
  }
  Acknowledgement initializeAuthenticationRequest() override { return never("initialize"); }
  Acknowledgement sendEmailOtp() override { return never("sendEmail"); }
  Acknowledgement sendPhoneOtp() override { return never("sendPhone"); }
  // The security question gets its own subject because its value type differs; its call is
  // recorded as "question".
  platform::reactive::AnyPublisher<SecurityQuestionModel> getSecurityQuestion() override {
    note("question");
    return questions_.eraseToAnyPublisher();
  }
  Acknowledgement authenticateIDOrPassportExpiration() override { return never("expiry"); }

  // Ends every request without a reply, as a session that goes away does.
  void finishAll() {
    // Both subjects complete as finished, with no value and no error, so subscribers see the
    // request end without a reply.
    acknowledgements_.send(platform::reactive::Completion::finished());
    questions_.send(platform::reactive::Completion::finished());
  }

  // Returns a copy taken under the lock, so callers can read it while calls are still being
  // recorded.
  std::vector<std::string> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  // Shared path of every acknowledgement method: note the call, then hand out the common subject.
  Acknowledgement never(const char* name) {
    note(name);
    return acknowledgements_.eraseToAnyPublisher();
  }
  void note(const char* name) {
    std::lock_guard lock(mutex_);
    calls_.push_back(name);
  }

  // Mutable so that the const calls() can lock it.
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
  platform::reactive::PassthroughSubject<EmptyResponseModel> acknowledgements_;
  platform::reactive::PassthroughSubject<SecurityQuestionModel> questions_;
};

// Registers `engine` and every authentication use case over `repository` in the shared registry.
inline void registerSilentAuthentication(const std::shared_ptr<AuthenticationConfigurationsViewModel>& engine,
                                         const std::shared_ptr<AuthenticationRepository>& repository) {
  // Everything goes into the process-wide shared registry, so it stays there after this call
  // returns.
  auto& container = DIContainer::shared();
  container.registerService<AuthenticationConfigurationsViewModel>(engine, "AuthenticationConfigurationsViewModel");
  // A fresh CustomerSharedData and GetDeviceLocationUseCase are made on every call, and neither is
  // built over the repository.
  container.registerService<CustomerSharedData>(std::make_shared<CustomerSharedData>(), "CustomerSharedData");
  container.registerService<GetDeviceLocationUseCase>(std::make_shared<GetDeviceLocationUseCase>(),
                                                      "GetDeviceLocationUseCase");
  // The pointer argument is only a null of the use case type, there to name UseCase for the
  // template lambda. Each instance is built over the same repository.
  auto add = [&]<class UseCase>(UseCase*, const char* key) {
    container.registerService<UseCase>(std::make_shared<UseCase>(repository), key);
  };
  // Eleven use cases follow, each registered under its type's name as the key.
  add(static_cast<AuthenticatePasswordUseCase*>(nullptr), "AuthenticatePasswordUseCase");
  add(static_cast<VerifyAuthenticationEmailOtpUseCase*>(nullptr), "VerifyAuthenticationEmailOtpUseCase");
  add(static_cast<SendAuthenticationEmailOtpUseCase*>(nullptr), "SendAuthenticationEmailOtpUseCase");
  add(static_cast<SendAuthenticationPhoneOtpUseCase*>(nullptr), "SendAuthenticationPhoneOtpUseCase");
  add(static_cast<VerifyAuthenticationPhoneOtpUseCase*>(nullptr), "VerifyAuthenticationPhoneOtpUseCase");
  add(static_cast<GetSecurityQuestionUseCase*>(nullptr), "GetSecurityQuestionUseCase");
  add(static_cast<ValidateSecurityQuestionAuthenticationUseCase*>(nullptr),
      "ValidateSecurityQuestionAuthenticationUseCase");
  add(static_cast<AuthenticateDeviceLocationUseCase*>(nullptr), "AuthenticateDeviceLocationUseCase");
  add(static_cast<AuthenticateFaceUseCase*>(nullptr), "AuthenticateFaceUseCase");
  add(static_cast<AuthenticateUsingSameUDIDUseCase*>(nullptr), "AuthenticateUsingSameUDIDUseCase");
  add(static_cast<AuthenticateIdOrPassportExpirationUseCase*>(nullptr), "AuthenticateIdOrPassportExpirationUseCase");
}

}  // namespace talvex::testing

#endif  // TESTS_AUTHENTICATION_FORGET_SILENT_AUTHENTICATION_REPOSITORY_H_
