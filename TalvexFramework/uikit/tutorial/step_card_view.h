// One page of the tutorial: the card's three-layer illustration (its images tinted with the theme
// colours) above the card's sentence, centred, in the session's regular font.
//
//   GeometryReader (page W × H)
//     VStack                                   grows to the page, clipped to rounded corners (20),
//       VStack(spacing: 40)                    inset 20 at the sides and 0.13 × H at the bottom
//         ZStack  imagePath+"1" primary, +"2" secondary, +"3" primary at opacity 0.3
//         Text #stepText  localized(text), 18 pt, textColor, centred, inset 16 at the sides, ≤ 480 wide
//
// Thread contract: built and read on the main queue, after the entry call stored the session.
#ifndef TALVEXFRAMEWORK_UIKIT_TUTORIAL_STEP_CARD_VIEW_H_
#define TALVEXFRAMEWORK_UIKIT_TUTORIAL_STEP_CARD_VIEW_H_

#include "TalvexFramework/core/steps/step_type_model.h"
#include "platform/ui/declarative/node.h"

namespace talvex {

class StepCardView final : public platform::ui::declarative::View {
 public:
  explicit StepCardView(StepTypeModel model) : model(std::move(model)) {}

  platform::ui::declarative::Node body() const override;

  // Only imagePath and text are read.
  const StepTypeModel model;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_TUTORIAL_STEP_CARD_VIEW_H_
