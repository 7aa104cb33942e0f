// What the view models of the phone and e-mail steps share: the onboarding step engine they were
// built with, the loading and error subjects the base screen binds, one request at a time, and
// the failure rule of the steps: a TalvexError is shown as it is, any other failure (a reply that
// does not decode) as "unExpectedError", so that the loader never ends without a word.
//
// Thread contract: inputs arrive on the main queue, where a request starts; replies end requests
// on the URL session's queue. The subjects are safe to send on from any thread.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_CONTACT_STEP_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_CONTACT_STEP_VIEW_MODEL_H_

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

#include "TalvexFramework/uikit/base/view_model.h"
#include "platform/foundation/error.h"
#include "platform/reactive/cancellable.h"

namespace talvex {

class AppConfigurationsViewModel;

class ContactStepViewModel : public ViewModel {
 public:
  explicit ContactStepViewModel(std::shared_ptr<AppConfigurationsViewModel> configurationViewModel);

  // The onboarding step engine that was current when the view model was built.
  const std::shared_ptr<AppConfigurationsViewModel>& configurationViewModel() const { return configurationViewModel_; }
  std::optional<TalvexErrorSubject> error() const override;
  void setError(std::optional<TalvexErrorSubject> error) override;
  std::optional<LoadingSubject> isLoading() const override { return isLoading_; }

  // Whether a request of this view model is running; inputs that would start another are ignored.
  bool isBusy() const { return busy_.load(); }

 protected:
  // Marks a request as running; false (and nothing changes) when one already runs.
  bool beginRequest() { return !busy_.exchange(true); }
  void endRequest() { busy_ = false; }
  void setLoading(bool loading) const;
  // A TalvexError goes to `error` as it is; any other failure as UnExpectedError "unExpectedError".
  void sendFailure(const platform::ErrorPtr& failure) const;

  platform::reactive::Cancellables cancellables_;

 private:
  const std::shared_ptr<AppConfigurationsViewModel> configurationViewModel_;
  mutable std::mutex errorMutex_;
  std::optional<TalvexErrorSubject> error_ = TalvexErrorSubject();
  const std::optional<LoadingSubject> isLoading_ = LoadingSubject();
  std::atomic<bool> busy_{false};
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_CONTACT_STEP_VIEW_MODEL_H_
