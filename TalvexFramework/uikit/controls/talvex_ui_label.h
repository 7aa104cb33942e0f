// The framework's label for nibs: it takes the theme's text colour and the regular font family
// at the size the nib gave it. Building it in code stops the program.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_TALVEX_UI_LABEL_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_TALVEX_UI_LABEL_H_

#include "platform/ui/coder.h"
#include "platform/ui/label.h"

namespace talvex {

class TalvexUILabel : public platform::ui::UILabel {
 public:
  // `nibFont` is the font the nib gives the label; only its size is kept.
  TalvexUILabel(const platform::ui::NSCoder& coder, const platform::ui::UIFont& nibFont);
  // Nib only: a fatal trap.
  explicit TalvexUILabel(platform::ui::CGRect frame);
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_TALVEX_UI_LABEL_H_
