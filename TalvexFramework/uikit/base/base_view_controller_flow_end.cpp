// The popups that end a flow, the error popup and the end-of-onboarding request.
#include <functional>

#include "TalvexFramework/core/config/talvex_error_model.h"
#include "TalvexFramework/core/config/talvex_success_model.h"
#include "TalvexFramework/core/helpers/view_controller_extensions.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/core/state/customer_data_model.h"
#include "TalvexFramework/core/state/globales.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "TalvexFramework/uikit/base/custom_popup_vc.h"
#include "TalvexFramework/uikit/base/forget_flow_return.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/navigation_controller.h"

namespace talvex {

namespace ui = platform::ui;
using platform::dispatch::DispatchQueue;
using platform::reactive::Completion;

namespace {

// The customer record's id number, else its document number, else none.
std::optional<std::string> customerDocumentNumber() {
  // An id number, when set, wins over a document number. With no customer record the success
  // reports no document number.
  auto customer = Globales::shared().customerData();
  if (!customer) return std::nullopt;
  if (customer->idNumber) return customer->idNumber;
  return customer->documentNumber;
}

// With no listener the failure is dropped. The error model carries only the message.
void reportFailure(const std::string& message) {
  auto model = Globales::shared().requireInitModel();
  if (const auto& listener = model.talvexCallback())
    listener->talvexDidFail(internal::makeErrorModel(message, std::nullopt));
}

// Shared by every flow-end popup: with no close control, the applicant can leave the popup only
// through its single button.
std::shared_ptr<CustomPopupVC> successPopup(std::string body, std::string button, CustomPopupVC::Action action) {
  return CustomPopupVC::make({.firstButtonAction = std::move(action),
                              .firstButtonTitle = std::move(button),
                              .bodyText = std::move(body),
                              .popupType = PopupType::success,
                              .hasCloseButton = false});
}

}  // namespace

// presentOver does nothing when the screen's outermost container has left the window, so a popup
// raised after the framework closes is dropped.
void BaseViewController::presentPopup(const std::shared_ptr<CustomPopupVC>& popup) {
  platform::dispatch::assertOnMainQueue();
  CustomPopupVC::presentOver(*this, popup);
}

void BaseViewController::finishWithSuccess(std::optional<std::string> documentNumber,
                                           std::optional<std::string> applicantId) {
  platform::dispatch::assertOnMainQueue();
  auto model = Globales::shared().requireInitModel();
  if (const auto& listener = model.talvexCallback()) {
    listener->talvexDidSucceed(internal::makeSuccessModel(std::move(documentNumber), std::move(applicantId)));
  }
  // Reached from a popup's button while the popup is still closing: the framework closes after it.
  dismissAfterRunningTransition(sharedAs<ui::UIViewController>());
}

void BaseViewController::showError(const std::shared_ptr<const TalvexError>& error) {
  platform::dispatch::assertOnMainQueue();
  if (!error) return;
  // An AuthError ends the session: its popup has no close control, and its button also closes the
  // framework. Other errors report the failure and leave the applicant on the screen.
  const bool endsSession = std::dynamic_pointer_cast<const AuthError>(error) != nullptr;
  auto self = sharedAs<BaseViewController>();
  // The action holds the screen strongly, so the screen is still there when the button runs, even
  // if it has been popped meanwhile.
  auto action = [self, error, endsSession](ui::UIViewController&) {
    reportFailure(error->message());
    if (endsSession) dismissAfterRunningTransition(self);
  };
  presentPopup(CustomPopupVC::make({.firstButtonAction = std::move(action),
                                    .firstButtonTitle = endsSession ? texts::exitText() : texts::done(),
                                    .bodyText = error->message(),
                                    .popupType = PopupType::error,
                                    .hasCloseButton = !endsSession}));
}

void BaseViewController::showRegistrationSuccessPopup() {
  // Like the other flow-end popups, the button holds the screen strongly until the popup is
  // released.
  auto self = sharedAs<BaseViewController>();
  presentPopup(successPopup(texts::successfulRegistration(), texts::continueText(),
                            [self](ui::UIViewController&) { self->fetchApplicantIdAndFinish(false); }));
}

void BaseViewController::showStepSuccessPopup() {
  auto self = sharedAs<BaseViewController>();
  // The init model's request id is reported as the applicant id, and no document number is sent.
  presentPopup(successPopup(texts::successfullStep(), texts::done(), [self](ui::UIViewController&) {
    self->finishWithSuccess(std::nullopt, Globales::shared().requireInitModel().requestId());
  }));
}

void BaseViewController::showUpdateSuccessPopup() {
  auto self = sharedAs<BaseViewController>();
  presentPopup(successPopup(texts::updatedSuccessfully(), texts::exitText(),
                            [self](ui::UIViewController&) { self->finishWithSuccess(customerDocumentNumber(), ""); }));
}

void BaseViewController::showForgetSuccessPopup() {
  auto self = sharedAs<BaseViewController>();
  // With no navigation controller, the button only closes the popup. The stack is copied first,
  // because popping changes viewControllers().
  presentPopup(successPopup(texts::updatedSuccessfully(), texts::exitText(), [self](ui::UIViewController&) {
    auto navigation = self->navigationController();
    if (!navigation) return;
    const auto stack = navigation->viewControllers();
    for (const auto& screen : stack) {
      if (std::dynamic_pointer_cast<ForgetFlowReturnScreen>(screen)) {
        navigation->popToViewController(screen, true);
      }
    }
  }));
}

void BaseViewController::showAuthenticationSuccessPopup() {
  auto self = sharedAs<BaseViewController>();
  presentPopup(successPopup(texts::authenticatedSuccessfully(), texts::continueText(),
                            [self](ui::UIViewController&) { self->finishWithSuccess(std::nullopt, std::nullopt); }));
}

void BaseViewController::showContractSignedPopup() {
  auto self = sharedAs<BaseViewController>();
  presentPopup(successPopup(texts::contarctSignedSuccessfully(), texts::exitText(),
                            [self](ui::UIViewController&) { self->finishWithSuccess("", ""); }));
}

// The value handler and the completion split the work. The value handler reports success. The
// completion clears the loader and routes any failure to the retry logic.
void BaseViewController::fetchApplicantIdAndFinish(bool isRetry) {
  auto model = viewModel;
  if (!model) return;
  // The completion turns this off again, whether the request succeeds or fails.
  if (auto loading = model->isLoading()) loading->send(true);
  // The completion holds the screen until the request ends and hands that hold to the main queue,
  // so the screen is never released on the URL session's queue.
  auto hold = sharedAs<BaseViewController>();
  // The value handler holds the screen only weakly, so a reply that arrives after the screen is
  // gone reports nothing.
  std::weak_ptr<BaseViewController> weak = hold;
  model->getApplicantId()
      .sink(
          [hold, model, isRetry](const Completion& completion) mutable {
            // This may be sent on the session's queue; bindLoading receives it on the main queue.
            if (auto loading = model->isLoading()) loading->send(false);
            // The strong hold moves into the main-queue block, so its last release happens on the
            // main queue.
            DispatchQueue::main()->async([self = std::move(hold), completion, isRetry] {
              // A successful completion does nothing here, because the value handler has already
              // queued finishWithSuccess.
              if (completion.isFailure()) self->handleApplicantIdFailure(completion.error(), isRetry);
            });
          },
          [weak](const StringValueResponseModel& reply) {
            // The reply's value is copied into the block, because `reply` lives only for this
            // call.
            DispatchQueue::main()->async([weak, value = reply.value] {
              if (auto self = weak.lock()) self->finishWithSuccess(customerDocumentNumber(), value);
            });
          })
      .store(cancellables);
}

void BaseViewController::handleApplicantIdFailure(const platform::ErrorPtr& error, bool isRetry) {
  // Example: the first failure arrives with isRetry false and shows "retry". That button calls
  // fetchApplicantIdAndFinish(true), and a second failure lands here.
  if (isRetry) {
    showApplicantIdFallbackPopup();
    return;
  }
  // A reply that does not decode is offered the same retry as the pipeline's errors.
  auto talvexError = std::dynamic_pointer_cast<const TalvexError>(error);
  // A non-TalvexError error uses "unExpectedError" as the body. The popup passes its body through
  // localized(), as it does for any text key.
  std::string message = talvexError ? talvexError->message() : "unExpectedError";
  auto self = sharedAs<BaseViewController>();
  // With no close control and a single button, retrying is the only way on.
  presentPopup(CustomPopupVC::make(
      {.firstButtonAction = [self](ui::UIViewController&) { self->fetchApplicantIdAndFinish(true); },
       .firstButtonTitle = texts::retry(),
       .bodyText = std::move(message),
       .popupType = PopupType::error,
       .hasCloseButton = false}));
}

// Uses the same wording as the first success popup. The host sees the missing id only through the
// empty applicant id.
void BaseViewController::showApplicantIdFallbackPopup() {
  auto self = sharedAs<BaseViewController>();
  presentPopup(successPopup(texts::successfulRegistration(), texts::continueText(),
                            [self](ui::UIViewController&) { self->finishWithSuccess(customerDocumentNumber(), ""); }));
}

}  // namespace talvex
