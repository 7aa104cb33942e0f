// The authentication flow's protocol of a step view model: it holds the session's authentication
// step engine, so that its screen can move on when the step's check succeeds. The authentication
// view models adopt it; two view models of the update gates (the e-mail code and the security
// question) adopt it too and only hold the engine.
//
//   auto engine = resolvedAuthenticationEngine();   // the registry's "AuthenticationConfigurationsViewModel"
//   model->setAuthenticationConfigurationsViewModel(engine);
//
// Thread contract: the engine may be read and replaced from any thread.
#ifndef TALVEXFRAMEWORK_FLOWS_CHECKS_AUTHENTICATION_STEP_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_CHECKS_AUTHENTICATION_STEP_VIEW_MODEL_H_

#include <memory>
#include <mutex>

namespace talvex {

class AuthenticationConfigurationsViewModel;

// The shared engine, resolved from the registry under "AuthenticationConfigurationsViewModel" (a
// missing or mistyped entry is the registry's fatal trap). Defined with the engine.
std::shared_ptr<AuthenticationConfigurationsViewModel> resolvedAuthenticationEngine();

class AuthenticationStepViewModel {
 public:
  virtual ~AuthenticationStepViewModel() = default;

  std::shared_ptr<AuthenticationConfigurationsViewModel> authenticationConfigurationsViewModel() const;
  void setAuthenticationConfigurationsViewModel(std::shared_ptr<AuthenticationConfigurationsViewModel> engine);

 protected:
  explicit AuthenticationStepViewModel(std::shared_ptr<AuthenticationConfigurationsViewModel> engine)
      : engine_(std::move(engine)) {}

 private:
  mutable std::mutex engineMutex_;
  std::shared_ptr<AuthenticationConfigurationsViewModel> engine_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_CHECKS_AUTHENTICATION_STEP_VIEW_MODEL_H_
