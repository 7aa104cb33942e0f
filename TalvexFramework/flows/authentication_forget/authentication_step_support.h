// What the eight authentication step screens share: their view models' state (the engine, the
// error and loading subjects, the one request in flight), the failure rules of the mode, and the
// way a screen moves on once its check has passed.
//
//   // view model, when a check ends:
//   if (completion.isFailure()) sendError(authenticationFailure(completion.error()));
//   // screen, on the view model's success output:
//   moveOnAfterCheck(*this, *engine);
//
// Thread contract: the view model state may be read and written from any thread (replies arrive
// on the URL session's queue); moveOnAfterCheck runs on the main queue.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_STEP_SUPPORT_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_STEP_SUPPORT_H_

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

#include "TalvexFramework/flows/authentication_forget/authentication_step_view_model.h"
#include "TalvexFramework/networking/errors/talvex_error.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"
#include "platform/foundation/error.h"
#include "platform/reactive/cancellable.h"

namespace talvex {

class BaseViewController;

// A failed check ends the session: an AuthError with the failure's message, or with the text of
// "authenticationFailed" when the failure is no TalvexError (a reply that does not decode).
std::shared_ptr<const TalvexError> authenticationFailure(const platform::ErrorPtr& error);

// After `screen`'s check has passed: the engine opens the next step's screen, or, when no step is
// left, `screen` shows the authentication success popup.
void moveOnAfterCheck(BaseViewController& screen, AuthenticationConfigurationsViewModel& engine);

// The state every authentication step view model keeps.
class AuthenticationStepViewModelBase : public AuthenticationStepViewModel {
 public:
  explicit AuthenticationStepViewModelBase(std::shared_ptr<AuthenticationConfigurationsViewModel> engine)
      : engine_(std::move(engine)) {}

  std::optional<TalvexErrorSubject> error() const override;
  void setError(std::optional<TalvexErrorSubject> error) override;
  std::optional<LoadingSubject> isLoading() const override { return isLoading_; }
  std::shared_ptr<AuthenticationConfigurationsViewModel> authenticationConfigurationsViewModel() const override;
  void setAuthenticationConfigurationsViewModel(std::shared_ptr<AuthenticationConfigurationsViewModel> engine) override;

  // Whether a request of this view model is running.
  bool isRequestInFlight() const { return inFlight_.load(); }

 protected:
  // Marks a request as running; false (and nothing marked) when one already runs, so that a tap
  // while a request is in flight sends nothing.
  bool beginRequest() { return !inFlight_.exchange(true); }
  void endRequest() { inFlight_ = false; }
  void sendLoading(bool loading) const { isLoading_.send(loading); }
  void sendError(const std::shared_ptr<const TalvexError>& failure) const;

  platform::reactive::Cancellables cancellables_;

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<AuthenticationConfigurationsViewModel> engine_;
  std::optional<TalvexErrorSubject> error_ = TalvexErrorSubject();
  const LoadingSubject isLoading_;
  std::atomic<bool> inFlight_{false};
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_AUTHENTICATION_STEP_SUPPORT_H_
