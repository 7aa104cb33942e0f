// What the view models of the identity checks share, in the authentication flow and in the update
// flow's gates: the request state of the kit, the failure rule of a check, and the way a check's
// request is sent.
//
//   CheckCall<EmptyResponseModel> PasswordAuthenticationViewModel::checkPassword(const std::string& password) {
//     return authenticatePasswordUseCase_->execute({.password = password});
//   }
//   // in the shared view model:
//   if (!beginRequest()) return;
//   sendCheck(checkPassword(text), [weak](const EmptyResponseModel&) { ...publish the success... });
//
// Thread contract: requests begin on the main queue; replies are handled on the URL session's
// queue, where isLoading, error and the outputs are sent.
#ifndef TALVEXFRAMEWORK_FLOWS_CHECKS_CHECK_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_FLOWS_CHECKS_CHECK_VIEW_MODEL_H_

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "TalvexFramework/networking/errors/talvex_error.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"
#include "platform/foundation/error.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

// A check's request as its flow makes it; nothing when the flow cannot make it now (a gate whose
// picked item was never set).
template <class Reply>
using CheckCall = std::optional<platform::reactive::AnyPublisher<Reply>>;

// A failed check ends the session: an AuthError with the failure's message, or with the text of
// "authenticationFailed" when the failure is no TalvexError (a reply that does not decode).
std::shared_ptr<const TalvexError> authenticationFailure(const platform::ErrorPtr& error);

class CheckViewModel : public RequestStateViewModel {
 protected:
  // Sends `call` as the request begun last: its end lowers the loader and sends its failure on
  // `error` shaped by `shape`; a reply goes to `onReply`, which holds the view model weakly. A call
  // the flow could not make ends the request with "unExpectedError" at once.
  template <class Reply>
  void sendCheck(CheckCall<Reply> call, std::function<void(const Reply&)> onReply,
                 FailureShape shape = authenticationFailure) {
    if (!call) {
      refuseRequest(std::make_shared<UnExpectedError>("unExpectedError"));
      return;
    }
    std::move(*call).sink(requestEnd(std::move(shape)), std::move(onReply)).store(cancellables_);
  }
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_CHECKS_CHECK_VIEW_MODEL_H_
