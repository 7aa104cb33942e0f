// The nibs of the base screen's views: "CustomPopupVC" and "ScanErrorView" in the framework bundle.
#ifndef TALVEXFRAMEWORK_UIKIT_BASE_INTERNAL_BASE_NIBS_H_
#define TALVEXFRAMEWORK_UIKIT_BASE_INTERNAL_BASE_NIBS_H_

namespace talvex::internal {

// Registers both nibs for the current framework bundle unless they already are. Safe from any
// thread; cheap when nothing is left to register.
void registerBaseNibs();

}  // namespace talvex::internal

#endif  // TALVEXFRAMEWORK_UIKIT_BASE_INTERNAL_BASE_NIBS_H_
