// What the view models of the document and face step screens share: the loading and error
// subjects that their screen hands in, and one request at a time.
//
//   if (!beginRequest()) return;                       // a request of this screen is in flight
//   useCase_->execute(params).sink(requestEnd(), [self = RequestHold(...)](const Reply& r) {...})
//       .store(cancellables_);
//
// A request's end sends false on isLoading; a TalvexError failure goes to `error`; any other
// failure (a reply that does not decode) goes there as the UnExpectedError "unExpectedError", so the
// applicant always gets a message. A reply that refuses (its handler calls refuseRequest) ends the
// request before the refusal is shown, so that the applicant's next capture is not taken for a tap
// while the request is in flight.
// Thread contract: beginRequest() on the main queue or the capture queue; the request's end on the
// URL session's queue. The in-flight flag is atomic; the subjects are thread-safe handles.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_DOCUMENT_STEP_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_DOCUMENT_STEP_VIEW_MODEL_H_

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "TalvexFramework/uikit/base/view_model.h"
#include "platform/reactive/cancellable.h"
#include "platform/reactive/completion.h"

namespace talvex {

class DocumentStepViewModel : public ViewModel {
 public:
  DocumentStepViewModel(std::optional<TalvexErrorSubject> error, std::optional<LoadingSubject> isLoading)
      : error_(std::move(error)), isLoading_(std::move(isLoading)) {}

  std::optional<TalvexErrorSubject> error() const override { return error_; }
  void setError(std::optional<TalvexErrorSubject> error) override { error_ = std::move(error); }
  std::optional<LoadingSubject> isLoading() const override { return isLoading_; }

  bool requestInFlight() const { return inFlight_->current.load() != 0; }
  // Sends `error` on the error subject, when there is one.
  void sendError(std::shared_ptr<const TalvexError> error) const;
  // From a reply handler: the request in flight is over (false on isLoading), then `error` is sent,
  // so that a rescan or retry offered by the error is taken at once.
  void refuseRequest(std::shared_ptr<const TalvexError> error) const;

 protected:
  // Marks a request in flight and sends true on isLoading; false when one is in flight already.
  bool beginRequest();
  // The completion handler of the request begun last with beginRequest(). `shape`, when given,
  // turns a TalvexError failure into the error that is sent.
  using FailureShape = std::function<std::shared_ptr<const TalvexError>(std::shared_ptr<const TalvexError>)>;
  std::function<void(const platform::reactive::Completion&)> requestEnd(FailureShape shape = nullptr) const;

  platform::reactive::Cancellables cancellables_;

 private:
  std::optional<TalvexErrorSubject> error_;
  std::optional<LoadingSubject> isLoading_;
  // The number of the request in flight (0: none); each request takes the next number, so that the
  // end of one never clears the mark of a later one.
  struct InFlight {
    std::atomic<std::uint64_t> current{0};
    std::atomic<std::uint64_t> issued{0};
  };
  std::shared_ptr<InFlight> inFlight_ = std::make_shared<InFlight>();
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_CAPTURE_DOCUMENT_STEP_VIEW_MODEL_H_
