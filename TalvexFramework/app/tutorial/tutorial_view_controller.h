// The tutorial screen, shown at the start of onboarding unless the host skips it: it hosts the
// tutorial pages (OnboardingView) over its whole view and, once the view model's initialize call
// has succeeded, hands the navigation over to the onboarding step engine, which pushes the first
// step's screen on top of it.
//
// The start-up screen instantiates it from the storyboard "tutorialStoryBoard" (scene
// "TutorialViewController", registered by registerTutorialScenes()), attaches a view model whose
// cards are prepared, and pushes it.
//
// Thread contract: main queue only; the view model's events are received on the main queue.
#ifndef TALVEXFRAMEWORK_APP_TUTORIAL_TUTORIAL_VIEW_CONTROLLER_H_
#define TALVEXFRAMEWORK_APP_TUTORIAL_TUTORIAL_VIEW_CONTROLLER_H_

#include <memory>

#include "TalvexFramework/app/tutorial/tutorial_view_model.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
#include "platform/ui/declarative/hosting_controller.h"

namespace talvex {

class TutorialViewController final : public BaseViewController {
 public:
  TutorialViewController() = default;

  // Attached by the start-up screen before the view loads; loading the view without it stops the
  // process.
  std::shared_ptr<TutorialViewModel> tutorialViewModel;

  // Binds the view model to the base screen, then places the pages.
  void viewDidLoad() override;
  // The base's error and loading bindings, then the hand-over to the step engine on each
  // navigationPublisher event: with no steps left in the engine, or with a request id that the
  // host gave, the engine asks the server for the current step; otherwise it shows the next step.
  void bind() override;
  bool hasOwnWayOn() const override { return false; }
  // Hosts OnboardingView with the cards as they are now, pinned to the view's four edges; both of
  // its buttons start the view model's initialize call.
  void setupOnboardingView();

  // The child that hosts the pages, once placed.
  std::shared_ptr<platform::ui::declarative::UIHostingController> onboardingHost() const { return onboardingHost_; }

 private:
  void handOverToStepEngine();
  const std::shared_ptr<TutorialViewModel>& requireViewModel() const;

  std::shared_ptr<platform::ui::declarative::UIHostingController> onboardingHost_;
};

// Registers the scene "TutorialViewController" in the framework bundle's storyboard
// "tutorialStoryBoard". Safe to call again: a later call registers the same scene once more.
void registerTutorialScenes();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_APP_TUTORIAL_TUTORIAL_VIEW_CONTROLLER_H_
