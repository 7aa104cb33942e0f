/*
 * Wires the tutorial screen to its view model. viewDidLoad copies the view model into the base
 * screen's viewModel before the base loads, then places the hosted pages, whose done callback
 * starts the initialize call. Each navigation event then passes this screen and the host's request
 * id to the configuration view model's handOver. Every entry point goes through requireViewModel,
 * so a missing view model stops the process.
 */
#include "TalvexFramework/app/tutorial/tutorial_view_controller.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/engine/app_configurations_view_model.h"
#include "TalvexFramework/uikit/base/bind_outputs.h"
#include "TalvexFramework/uikit/tutorial/onboarding_view.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/storyboard.h"

namespace talvex {

namespace ui = platform::ui;

const std::shared_ptr<TutorialViewModel>& TutorialViewController::requireViewModel() const {
  if (!tutorialViewModel) fatalError("TutorialViewController has no tutorialViewModel");
  return tutorialViewModel;
}

void TutorialViewController::viewDidLoad() {
  // Assigned before the base's viewDidLoad runs, so the base works with this view model.
  viewModel = requireViewModel();
  BaseViewController::viewDidLoad();
  setupOnboardingView();
}

void TutorialViewController::bind() {
  bindError();
  bindLoading();
  // The handler ignores the event's card, so every navigation event leads to the same hand-over.
  bindOutputs(
      *this, requireViewModel()->navigationPublisher().eraseToAnyPublisher(),
      [](const std::shared_ptr<TutorialViewController>& self, const StepTypeModel&) { self->handOverToStepEngine(); });
}

void TutorialViewController::handOverToStepEngine() {
  platform::dispatch::assertOnMainQueue();
  requireViewModel()->configurationViewModel()->handOver(sharedAs<ui::UIViewController>(),
                                                         requireViewModel()->hostRequestId());
}

void TutorialViewController::setupOnboardingView() {
  platform::dispatch::assertOnMainQueue();
  std::weak_ptr<TutorialViewController> weak = sharedAs<TutorialViewController>();
  // Held weakly: the screen owns the pages, which own this closure.
  auto onDone = [weak] {
    // If the screen is gone by the time the pages call back, the tap does nothing.
    if (auto self = weak.lock()) self->requireViewModel()->initializeRequest();
  };
  auto host = std::make_shared<ui::declarative::UIHostingController>(
      std::make_shared<OnboardingView>(requireViewModel()->tutorialSteps(), std::move(onDone), 0));
  const auto self = sharedAs<ui::UIViewController>();
  // Child containment order: addChild, then add and pin the child's view, then didMove.
  addChild(host);
  const auto& hosted = host->view();
  // Autoresizing constraints are off, so the four edge constraints alone size the hosted view.
  hosted->translatesAutoresizingMaskIntoConstraints = false;
  view()->addSubview(hosted);
  ui::NSLayoutConstraint::activate({
      hosted->topAnchor().constraint(view()->topAnchor()),
      hosted->bottomAnchor().constraint(view()->bottomAnchor()),
      hosted->leadingAnchor().constraint(view()->leadingAnchor()),
      hosted->trailingAnchor().constraint(view()->trailingAnchor()),
  });
  host->didMove(self);
  // Kept so the host stays alive and onboardingHost() can return it.
  onboardingHost_ = std::move(host);
}

void registerTutorialScenes() {
  ui::UIStoryboard::registerScene(kTutorialStoryboardName, frameworkBundle().get(), "TutorialViewController",
                                  [] { return std::make_shared<TutorialViewController>(); });
}

}  // namespace talvex
