// Against the rules: networking reaches the application part.
#include "TalvexFramework/app/entry.h"
#include "TalvexFramework/core/state/globales.h"
