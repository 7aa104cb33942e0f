// Against the rules: the UI kit names a module screen.
#include "TalvexFramework/networking/api/manager.h"
#include "TalvexFramework/steps/password/password_view_controller.h"
