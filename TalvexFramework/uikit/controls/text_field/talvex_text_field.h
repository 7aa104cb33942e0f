// TalvexTextField: the CustomTextField of the forget flow's nibs. At every draw it recolours its
// placeholder (alpha 0.5), caption, separator, cursor (alpha 0.5) and text from the primary colour,
// over whatever the nib set.
//
// Nib-only: a nib's factory makes it with make(coder); creating one in code stops the program.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_TEXT_FIELD_TALVEX_TEXT_FIELD_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_TEXT_FIELD_TALVEX_TEXT_FIELD_H_

#include <memory>

#include "TalvexFramework/uikit/controls/text_field/custom_text_field.h"

namespace talvex {

class TalvexTextField final : public CustomTextField {
 public:
  // init(coder:): what a nib's factory calls.
  static std::shared_ptr<TalvexTextField> make(const platform::ui::NSCoder& coder);
  explicit TalvexTextField(const platform::ui::NSCoder& coder) : CustomTextField(coder) {}  // use make()
  // init(frame:): a fatal trap, the class is nib-only.
  explicit TalvexTextField(platform::ui::CGRect frame);

  void draw(platform::ui::CGRect rect) override;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_TEXT_FIELD_TALVEX_TEXT_FIELD_H_
