// The spinner of the framework's interface files, drawn in the session's primary colour.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_UIKIT_BASE_TALVEX_ACTIVITY_INDICATOR_H_
#define TALVEXFRAMEWORK_UIKIT_BASE_TALVEX_ACTIVITY_INDICATOR_H_

#include <memory>

#include "platform/ui/activity_indicator_view.h"

namespace talvex {

class TalvexActivityIndicator : public platform::ui::UIActivityIndicatorView {
 public:
  // The only way to make one: what a storyboard or nib does when it decodes the spinner. Code of
  // the framework never creates one, so there is no constructor for code.
  static std::shared_ptr<TalvexActivityIndicator> fromArchive();

 private:
  TalvexActivityIndicator() = default;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_BASE_TALVEX_ACTIVITY_INDICATOR_H_
