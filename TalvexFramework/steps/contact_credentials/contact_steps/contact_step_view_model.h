// What the view models of the phone and e-mail steps share: the onboarding step engine they were
// built with, and the request state of the kit (the loading and error subjects the base screen
// binds, one request at a time, a failure always shown: a TalvexError as it is, any other failure
// as "unExpectedError").
//
// Thread contract: inputs arrive on the main queue, where a request starts; replies end requests
// on the URL session's queue. The subjects are safe to send on from any thread.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_CONTACT_STEP_VIEW_MODEL_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_CONTACT_STEP_VIEW_MODEL_H_

#include <functional>
#include <memory>

#include "TalvexFramework/networking/records/response_models.h"
#include "TalvexFramework/uikit/base/request_hold.h"
#include "TalvexFramework/uikit/base/request_state_view_model.h"
#include "platform/reactive/any_publisher.h"

namespace talvex {

class AppConfigurationsViewModel;

class ContactStepViewModel : public RequestStateViewModel {
 public:
  explicit ContactStepViewModel(std::shared_ptr<AppConfigurationsViewModel> configurationViewModel);

  // The onboarding step engine that was current when the view model was built.
  const std::shared_ptr<AppConfigurationsViewModel>& configurationViewModel() const { return configurationViewModel_; }

 protected:
  // The entry screens' submission, as a request `self` has begun already: `add` adds the number or
  // address; once it has succeeded `sendCode()` asks for a code to be sent to it (true again on
  // isLoading), and `sent` runs when that has succeeded too. A failure of either ends the request
  // and is shown; a failed add sends nothing more.
  static void addThenSendCode(const RequestHold<ContactStepViewModel>& self,
                              platform::reactive::AnyPublisher<EmptyResponseModel> add,
                              std::function<platform::reactive::AnyPublisher<EmptyResponseModel>()> sendCode,
                              std::function<void()> sent);

 private:
  const std::shared_ptr<AppConfigurationsViewModel> configurationViewModel_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_CONTACT_STEPS_CONTACT_STEP_VIEW_MODEL_H_
