// Registry entries of the update items: the password and device use cases over
// "UpdateItemsRepository", and the phone and e-mail modules ("UpdateMobileVerificationRepository",
// "UpdateEmailVerificationRepository") with their use cases, each under its own class name.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_REGISTER_UPDATE_ITEMS_DEPENDENCIES_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_REGISTER_UPDATE_ITEMS_DEPENDENCIES_H_

#include "TalvexFramework/core/registry/di_container.h"

namespace talvex {

void registerUpdateItemsDependencies(DIContainerProtocol& container = DIContainer::shared());

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_ITEMS_REGISTER_UPDATE_ITEMS_DEPENDENCIES_H_
