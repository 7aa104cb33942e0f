// The interface that every view model offers to its screen: a loading flag and the failures that
// the screen shows, both as pass-through subjects (no current value is kept), and the request for
// the applicant id that ends onboarding.
//
// Thread contract: the subjects are handles that are safe to send on from any thread; view models
// send on the URL session's queue and screens receive on the main queue. The accessors only read
// fields set when the view model is built.
#ifndef TALVEXFRAMEWORK_UIKIT_BASE_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_UIKIT_BASE_VIEW_MODEL_H_

#include <memory>
#include <optional>

#include "TalvexFramework/networking/errors/talvex_error.h"
#include "TalvexFramework/networking/records/response_models.h"
#include "platform/reactive/any_publisher.h"
#include "platform/reactive/passthrough_subject.h"

namespace talvex {

using TalvexErrorSubject = platform::reactive::PassthroughSubject<std::shared_ptr<const TalvexError>>;
using LoadingSubject = platform::reactive::PassthroughSubject<bool>;

class ViewModel {
 public:
  virtual ~ViewModel() = default;

  // Where the view model sends each failure; absent when it reports none.
  virtual std::optional<TalvexErrorSubject> error() const = 0;
  virtual void setError(std::optional<TalvexErrorSubject> error) = 0;
  // true when a request starts, false when it ends; absent when the view model reports no loading.
  virtual std::optional<LoadingSubject> isLoading() const = 0;

  // The applicant id of the finished onboarding request: sends true on isLoading (never false: the
  // caller ends the loading state), then GET "/Applicant/GetApplicantId" with the stored session
  // token, through the request manager of the registry entry "RequestManagerProtocol" (missing or
  // of another type: fatal trap, at the call). The request is sent when the publisher is
  // subscribed; it delivers one reply or fails on the URL session's queue: with a TalvexError for
  // the failures the pipeline maps, with another error when the reply does not decode.
  virtual platform::reactive::AnyPublisher<StringValueResponseModel> getApplicantId();
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_BASE_VIEW_MODEL_H_
