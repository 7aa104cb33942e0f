/*
 * Makes the archived spinner and sets its colour once, at creation, to the session's primary
 * colour.
 */
#include "TalvexFramework/uikit/base/talvex_activity_indicator.h"

#include "TalvexFramework/uikit/base/internal/theme.h"

namespace talvex {

std::shared_ptr<TalvexActivityIndicator> TalvexActivityIndicator::fromArchive() {
  auto spinner = std::shared_ptr<TalvexActivityIndicator>(new TalvexActivityIndicator());
  spinner->color = primaryColor();
  return spinner;
}

}  // namespace talvex
