// Against the rules: the platform reaches into the framework.
#include "TalvexFramework/core/state/globales.h"
