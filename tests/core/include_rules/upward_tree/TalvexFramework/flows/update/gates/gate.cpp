// Against the rules: the update flow reaches into the authentication flow.
#include "TalvexFramework/flows/authentication_forget/authentication_step_support.h"
// Allowed: both flows include what they share.
#include "TalvexFramework/flows/checks/check_view_model.h"
