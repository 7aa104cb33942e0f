// Allowed: the foundation includes itself and the platform.
#include "TalvexFramework/core/state/globales.h"
#include "platform/net/session.h"
