// Allowed: what both flows share includes the UI kit.
#include "TalvexFramework/uikit/base/base_view_controller.h"
