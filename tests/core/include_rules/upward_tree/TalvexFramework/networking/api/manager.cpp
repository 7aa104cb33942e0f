// Against the rules: networking reaches the application part.
#include "TalvexFramework/core/state/globales.h"
#include "TalvexFramework/app/entry.h"
