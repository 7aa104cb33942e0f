#include "TalvexFramework/uikit/base/talvex_activity_indicator.h"

#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/uikit/base/internal/theme.h"

namespace talvex {

TalvexActivityIndicator::TalvexActivityIndicator(const platform::ui::NSCoder&) { color = primaryColor(); }

TalvexActivityIndicator::TalvexActivityIndicator(platform::ui::CGRect) {
  fatalError("Use of unimplemented initializer 'init(frame:)' for class 'TalvexActivityIndicator'");
}

TalvexActivityIndicator::TalvexActivityIndicator(platform::ui::UIActivityIndicatorViewStyle) {
  fatalError("Use of unimplemented initializer 'init(style:)' for class 'TalvexActivityIndicator'");
}

}  // namespace talvex
