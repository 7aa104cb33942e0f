/*
 * Chains the entry screens' add and send-code calls into one request on the shared request state.
 */
#include "TalvexFramework/steps/contact_credentials/contact_steps/contact_step_view_model.h"

#include <utility>

#include "TalvexFramework/engine/app_configurations_view_model.h"

namespace talvex {

using platform::reactive::AnyPublisher;
using platform::reactive::Completion;

ContactStepViewModel::ContactStepViewModel(std::shared_ptr<AppConfigurationsViewModel> configurationViewModel)
    : configurationViewModel_(std::move(configurationViewModel)) {}

void ContactStepViewModel::addThenSendCode(const RequestHold<ContactStepViewModel>& self,
                                           AnyPublisher<EmptyResponseModel> add,
                                           std::function<AnyPublisher<EmptyResponseModel>()> sendCode,
                                           std::function<void()> sent) {
  // add's value is ignored; only its completion decides whether the code is sent.
  add.sink(
         [self, sendCode = std::move(sendCode), sent = std::move(sent)](const Completion& completion) {
           if (completion.isFailure()) {
             // A failed add ends the request here, and sendCode is never called.
             self->endRequest(completion);
             return;
           }
           // isLoading goes true again before the second call; its completion, success or failure,
           // ends the request, while sent runs on its value.
           self->sendLoading(true);
           sendCode()
               .sink([self](const Completion& end) { self->endRequest(end); },
                     [sent](const EmptyResponseModel&) { sent(); })
               .store(self->cancellables_);
         },
         [](const EmptyResponseModel&) {})
      .store(self->cancellables_);
}

}  // namespace talvex
