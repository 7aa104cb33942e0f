// The framework's two standard buttons, built only by nibs: TalvexCustomButton is filled with
// the primary colour, TalvexWhiteButton is tinted with it. Building either in code stops the
// program.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_TALVEX_BUTTONS_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_TALVEX_BUTTONS_H_

#include "TalvexFramework/uikit/controls/custom_button.h"

namespace talvex {

class TalvexCustomButton : public CustomButton {
 public:
  explicit TalvexCustomButton(const platform::ui::NSCoder& coder);
  // Nib only: a fatal trap.
  explicit TalvexCustomButton(platform::ui::CGRect frame);
};

class TalvexWhiteButton : public CustomButton {
 public:
  explicit TalvexWhiteButton(const platform::ui::NSCoder& coder);
  // Nib only: a fatal trap.
  explicit TalvexWhiteButton(platform::ui::CGRect frame);
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_TALVEX_BUTTONS_H_
