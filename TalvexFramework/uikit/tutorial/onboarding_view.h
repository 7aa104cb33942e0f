// The tutorial pages: a full-screen pager with one StepCardView per card over the tinted three-layer
// background, a "skip" button on every page (bottom leading) and a "done" button on the last page
// (bottom trailing); both call onDone. The pages follow the session language: right to left for
// Arabic (page 0 on the right, skip at the bottom right), left to right for English.
//
//   ZStack (ignores safe areas, layout direction of the session language)
//     TabView #tabView    page style with automatic dots, light, inset 20 at top and bottom,
//                         background: "backgroundImage1" primary over appBackgroundColor,
//                         "backgroundImage2" secondary, "backgroundImage3" primary; when shown it
//                         sets the page-control dots: current primary, others primary at alpha 0.2
//     done layer          only on the last page: GeometryReader W × H → VStack { Spacer, HStack {
//                         Spacer, Button #doneButton } }, trailing inset 0.15 × W, bottom 0.043 × H
//     skip layer          GeometryReader W × H → VStack { Spacer, HStack { Button #skipButton,
//                         Spacer } }, leading inset 0.15 × W, bottom 0.043 × H
//
// Thread contract: built and read on the main queue, after the entry call stored the session (its
// absence stops the process).
#ifndef TALVEXFRAMEWORK_UIKIT_TUTORIAL_ONBOARDING_VIEW_H_
#define TALVEXFRAMEWORK_UIKIT_TUTORIAL_ONBOARDING_VIEW_H_

#include <functional>
#include <vector>

#include "TalvexFramework/core/steps/step_type_model.h"
#include "platform/ui/declarative/node.h"

namespace talvex {

class OnboardingView final : public platform::ui::declarative::View {
 public:
  OnboardingView(std::vector<StepTypeModel> models, std::function<void()> onDone, int selectedItem = 0)
      : models(std::move(models)), onDone(std::move(onDone)), selectedItem(selectedItem) {}

  platform::ui::declarative::Node body() const override;

  // The cards, one page each, as they were when the view was built.
  const std::vector<StepTypeModel> models;
  // Called by both buttons, once per tap.
  const std::function<void()> onDone;
  // The index of the page shown, bound to the pager.
  const platform::ui::declarative::State<int> selectedItem;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_TUTORIAL_ONBOARDING_VIEW_H_
