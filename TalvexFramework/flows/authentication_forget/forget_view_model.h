// What the forget flow's view models share: the loading and error subjects that the base screen
// binds, and one request at a time. A screen's tap while its view model's request is in flight is
// ignored, so one tap sends at most one request.
//
// Failures reach the screen as TalvexErrors: a reply that does not decode (no TalvexError) becomes
// "unExpectedError", so the applicant always sees a message and a way on.
//
// Thread contract: inputs arrive on the main queue; replies end on the URL session's queue, where
// the subjects are sent. The error subject and the in-flight flag are safe from either.
#ifndef TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_VIEW_MODEL_H_

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

#include "TalvexFramework/uikit/base/view_model.h"
#include "platform/reactive/completion.h"

namespace talvex {

class ForgetViewModel : public ViewModel {
 public:
  std::optional<TalvexErrorSubject> error() const override;
  void setError(std::optional<TalvexErrorSubject> error) override;
  std::optional<LoadingSubject> isLoading() const override { return isLoading_; }
  // Whether a request of this view model is in flight.
  bool isBusy() const { return busy_.load(); }

 protected:
  // Marks a request as started and raises the loading state (unless `raiseLoading` is false);
  // false (and nothing changes) while another one is in flight.
  bool begin(bool raiseLoading = true);
  // Ends the request of `completion`: lowers the loading state unless `keepLoading`, then sends a
  // failure on `error` (see above).
  void end(const platform::reactive::Completion& completion, bool keepLoading = false);
  // The failure as the screen shows it: a TalvexError as it is, anything else "unExpectedError".
  static std::shared_ptr<const TalvexError> shown(const platform::ErrorPtr& failure);
  void publishError(std::shared_ptr<const TalvexError> failure) const;
  void setLoading(bool loading) const {
    if (isLoading_) isLoading_->send(loading);
  }

 private:
  mutable std::mutex errorMutex_;
  std::optional<TalvexErrorSubject> error_ = TalvexErrorSubject();
  std::optional<LoadingSubject> isLoading_ = LoadingSubject();
  std::atomic<bool> busy_{false};
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_AUTHENTICATION_FORGET_FORGET_VIEW_MODEL_H_
