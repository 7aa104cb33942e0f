// Allowed: a module includes the engine and the UI kit.
#include "TalvexFramework/engine/step_screen_registry.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
