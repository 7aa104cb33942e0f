/*
 * Drives one compliance-check screen. The constructor builds the view model over the use case
 * registered under the given key. viewDidLoad sends the first Check after the base class has run.
 * bind hands the view model's pass to the step engine and sends its errors to a retry-or-exit
 * popup. Retrying sends another Check through input_, the subject the view model's transform
 * reads. registerComplianceCheckNibs gives each of the three check nibs a bare root view.
 */
#include "TalvexFramework/steps/compliance_contract/compliance_check/compliance_check_view_controller.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/core/registry/di_container.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/steps/compliance_contract/retry_or_exit_popup.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/dispatch/dispatch_queue.h"

namespace talvex {

namespace ui = platform::ui;
using platform::dispatch::DispatchQueue;

ComplianceCheckViewController::ComplianceCheckViewController(std::optional<std::string> nibName,
                                                             std::shared_ptr<const platform::foundation::Bundle> bundle,
                                                             const char* useCaseKey)
    : BaseViewController(std::move(nibName), std::move(bundle)),
      screenViewModel_(std::make_shared<ComplianceCheckViewModel>(
          AppConfigurationsViewModel::shared(), DIContainer::shared().resolve<ComplianceCheckUseCase>(useCaseKey))) {}

void ComplianceCheckViewController::viewDidLoad() {
  // Assigned before the base viewDidLoad runs, so the base class sees this screen's view model.
  viewModel = screenViewModel_;
  BaseViewController::viewDidLoad();
  // One Check per load; any later Check comes only from the popup's retry.
  input_.send(ComplianceCheckInput::Check{});
}

void ComplianceCheckViewController::bind() {
  bindError();
  bindLoading();
  bindOutputs(
      *this, screenViewModel_->transform(input_.eraseToAnyPublisher(), cancellables),
      [](const std::shared_ptr<ComplianceCheckViewController>& self, const ComplianceCheckOutput::Case&) {
        // A pass goes to the step engine with this screen as the one to move on from.
        self->screenViewModel_->configurationViewModel()->navigateToNextStep(self);
      },
      WhenScreenGone::drop);
}

void ComplianceCheckViewController::bindError() {
  // The sink is stored in the screen's own cancellables, so capturing it strongly would keep the
  // screen alive through its own subscription.
  std::weak_ptr<ComplianceCheckViewController> weak = sharedAs<ComplianceCheckViewController>();
  screenViewModel_->error()
      ->receive(DispatchQueue::main())
      .sink([weak](const std::shared_ptr<const TalvexError>& error) {
        // Errors are sent on the URL session's queue; receive moves them to the main queue, which
        // showCheckError asserts.
        if (auto self = weak.lock()) self->showCheckError(error);
      })
      .store(cancellables);
}

void ComplianceCheckViewController::showCheckError(const std::shared_ptr<const TalvexError>& error) {
  platform::dispatch::assertOnMainQueue();
  std::weak_ptr<ComplianceCheckViewController> weak = sharedAs<ComplianceCheckViewController>();
  // Retry resends the same Check; the view model keeps the loader up in between.
  presentRetryOrExitPopup(*this, error, [weak] {
    if (auto self = weak.lock()) self->input_.send(ComplianceCheckInput::Check{});
  });
}

void registerComplianceCheckNibs() {
  auto bundle = frameworkBundle();
  // Without the framework bundle nothing is registered.
  if (!bundle) return;
  for (const char* name : {"AMLCheckViewController", "CSOCheckViewController", "NTRACheckViewController"}) {
    // Nothing to act on: the screen's own view, which the loader covers.
    registerNibOnce(name, bundle.get(),
                    [](ui::UIResponder*) { return std::vector<std::shared_ptr<ui::UIView>>{nibRootView()}; });
  }
}

}  // namespace talvex
