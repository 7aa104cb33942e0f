// Against the rules: an engine includes a step screen.
#include "TalvexFramework/steps/password/password_view_controller.h"
#include "TalvexFramework/uikit/base/base_view_controller.h"
