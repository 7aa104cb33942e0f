// Allowed: the application part includes the modules.
#include "TalvexFramework/steps/password/password_view_controller.h"
