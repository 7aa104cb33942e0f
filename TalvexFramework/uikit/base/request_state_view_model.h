// What every view model that sends requests keeps: the error and loading subjects its screen binds,
// the one request in flight, and the rule that a failure always reaches the screen as a message.
//
//   if (!beginRequest()) return;           // a tap while a request is in flight sends nothing
//   useCase_->execute(params)
//       .sink(requestEnd(), [self = RequestHold(shared_from_this())](const Reply& r) { ... })
//       .store(cancellables_);
//
// Or, where the completion handler needs the view model anyway:
//
//   .sink([self = RequestHold(shared_from_this())](const Completion& c) { self->endRequest(c); }, ...)
//
// A request's end sends false on isLoading and its failure on `error`: a TalvexError as it is (or
// as the view model's failure shape makes it), any other failure (a reply that does not decode) as
// UnExpectedError "unExpectedError", so the loader never ends without a word.
//
// Each request takes a number; the end of a request clears the mark only while it is still its
// own, so a late end (after a refusal has already ended it and the applicant has sent another)
// never frees the newer request or hides its loader.
//
// A request that ends off the main queue (on the URL session's queue, as replies do) stays marked
// until the main queue has taken everything its end sent before: the mark is lifted there, behind
// a success the screen moves on with and ahead of a failure's message. So a tap that comes after
// the reply but before the screen has its outcome sends nothing, and the applicant may send again
// as soon as the message shows. Off the main queue (a request that follows from another's end, a
// capture), a request may begin as soon as the one before has ended.
//
// Thread contract: requests begin on the main queue (or the capture queue or, following another,
// the URL session's queue) and end on any. The mark is atomic, the error subject is read and
// replaced under a lock, and the subjects are handles that are safe to send on from any thread.
#ifndef TALVEXFRAMEWORK_UIKIT_BASE_REQUEST_STATE_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_UIKIT_BASE_REQUEST_STATE_VIEW_MODEL_H_

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "TalvexFramework/networking/errors/talvex_error.h"
#include "TalvexFramework/uikit/base/view_model.h"
#include "platform/foundation/error.h"
#include "platform/reactive/cancellable.h"
#include "platform/reactive/completion.h"

namespace talvex {

// A failure as a screen shows it: a TalvexError unchanged; anything else (a reply that does not
// decode) as UnExpectedError("unExpectedError").
std::shared_ptr<const TalvexError> shownFailure(const platform::ErrorPtr& failure);

class RequestStateViewModel : public ViewModel {
 public:
  // Turns a failed request's error into the error the screen is sent.
  using FailureShape = std::function<std::shared_ptr<const TalvexError>(const platform::ErrorPtr&)>;

  // With subjects of its own.
  RequestStateViewModel();
  // With the subjects a screen hands in; either may be absent.
  RequestStateViewModel(std::optional<TalvexErrorSubject> error, std::optional<LoadingSubject> isLoading);

  std::optional<TalvexErrorSubject> error() const override;
  void setError(std::optional<TalvexErrorSubject> error) override;
  std::optional<LoadingSubject> isLoading() const override { return isLoading_; }

  // Whether a request of this view model is in flight, or has ended without the main queue having
  // its outcome yet.
  bool isRequestInFlight() const { return mark_->current.load() != 0; }

  // Sends `failure` on the error subject, when there is one.
  void sendError(std::shared_ptr<const TalvexError> failure) const;
  // From a reply handler: the request in flight is over (false on isLoading), then `failure` is
  // sent, so that a retry or rescan the message offers is taken at once.
  void refuseRequest(std::shared_ptr<const TalvexError> failure) const;

 protected:
  // Marks a request in flight and sends true on isLoading; false (and nothing changes) while one
  // is in flight already.
  bool beginRequest() { return begin(true); }
  // The same without the loader: a check the applicant does not wait on.
  bool beginQuietRequest() { return begin(false); }

  // Ends the request in flight (whichever it is) and sends false on isLoading.
  void endRequest() const;
  // Ends the request in flight without lowering the loader: what follows keeps it (a screen that
  // goes on, another request).
  void endRequestKeepingLoader() const;
  // Ends the request in flight with its completion: false on isLoading, then a failure on `error`
  // (shaped by `shape`, when given).
  void endRequest(const platform::reactive::Completion& completion, const FailureShape& shape = nullptr) const;

  // The completion handler of the request begun last; it holds the subjects and the mark, not the
  // view model.
  std::function<void(const platform::reactive::Completion&)> requestEnd(FailureShape shape = nullptr) const;

  void sendLoading(bool loading) const {
    if (isLoading_) isLoading_->send(loading);
  }

  platform::reactive::Cancellables cancellables_;

 private:
  struct Mark {
    // The number of the request in flight, with kEnding set once it has ended off the main queue
    // and waits there for its lift; 0: none.
    std::atomic<std::uint64_t> current{0};
    std::atomic<std::uint64_t> issued{0};
  };
  static constexpr std::uint64_t kEnding = std::uint64_t{1} << 63;

  bool begin(bool raiseLoading);
  // Ends request `number` (0: whichever is in flight): at once on the main queue, elsewhere by a
  // lift queued on the main queue. True when it ended that request or none was in flight any more
  // (a refusal ended it), so its loader is lowered.
  static bool finish(const std::shared_ptr<Mark>& mark, std::uint64_t number);

  mutable std::mutex errorMutex_;
  std::optional<TalvexErrorSubject> error_;
  const std::optional<LoadingSubject> isLoading_;
  const std::shared_ptr<Mark> mark_ = std::make_shared<Mark>();
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_BASE_REQUEST_STATE_VIEW_MODEL_H_
