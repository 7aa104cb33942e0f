// What the update flow's view models share: the error and loading subjects, the one request in
// flight, and the failure rules of the flow.
//
//   if (!beginRequest()) return;   // a tap while a request runs sends nothing
//   sendLoading(true);
//   ... on completion: endRequest(); sendLoading(false); sendError(shownFailure(error));
//
// Thread contract: the state may be read and written from any thread (replies arrive on the URL
// session's queue).
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_VIEW_MODEL_BASE_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_VIEW_MODEL_BASE_H_

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

#include "TalvexFramework/networking/errors/talvex_error.h"
#include "TalvexFramework/uikit/base/view_model.h"
#include "platform/foundation/error.h"
#include "platform/reactive/cancellable.h"

namespace talvex {

// A failed verification ends the session: an AuthError with the failure's message, or with the
// text of "authenticationFailed" when the failure is no TalvexError (a reply that does not decode).
std::shared_ptr<const TalvexError> updateVerificationFailure(const platform::ErrorPtr& error);

// A failure shown as it is: a TalvexError unchanged; anything else (a reply that does not decode)
// as UnExpectedError("unExpectedError"), so the applicant is never left without a message.
std::shared_ptr<const TalvexError> updateShownFailure(const platform::ErrorPtr& error);

class UpdateViewModelBase : public ViewModel {
 public:
  std::optional<TalvexErrorSubject> error() const override;
  void setError(std::optional<TalvexErrorSubject> error) override;
  std::optional<LoadingSubject> isLoading() const override { return isLoading_; }

  // Whether a request of this view model is running.
  bool isRequestInFlight() const { return inFlight_.load(); }

 protected:
  // Marks a request as running; false (and nothing marked) when one already runs.
  bool beginRequest() { return !inFlight_.exchange(true); }
  void endRequest() { inFlight_ = false; }
  void sendLoading(bool loading) const { isLoading_.send(loading); }
  void sendError(const std::shared_ptr<const TalvexError>& failure) const;

  platform::reactive::Cancellables cancellables_;

 private:
  mutable std::mutex mutex_;
  std::optional<TalvexErrorSubject> error_ = TalvexErrorSubject();
  const LoadingSubject isLoading_;
  std::atomic<bool> inFlight_{false};
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_UPDATE_VIEW_MODEL_BASE_H_
