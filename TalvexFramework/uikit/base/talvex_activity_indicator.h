// The spinner of the framework's interface files, drawn in the session's primary colour. Only nibs
// and storyboards build it; building it in code stops the program.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_UIKIT_BASE_TALVEX_ACTIVITY_INDICATOR_H_
#define TALVEXFRAMEWORK_UIKIT_BASE_TALVEX_ACTIVITY_INDICATOR_H_

#include "platform/ui/activity_indicator_view.h"
#include "platform/ui/coder.h"

namespace talvex {

class TalvexActivityIndicator : public platform::ui::UIActivityIndicatorView {
 public:
  // What a nib does when it decodes the spinner: the platform's set-up, then the primary colour.
  explicit TalvexActivityIndicator(const platform::ui::NSCoder& coder);
  // Code only: fatal traps, as unimplemented initializers are.
  explicit TalvexActivityIndicator(platform::ui::CGRect frame);
  explicit TalvexActivityIndicator(platform::ui::UIActivityIndicatorViewStyle style);
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_BASE_TALVEX_ACTIVITY_INDICATOR_H_
