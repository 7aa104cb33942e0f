// The update flow's registry entries: the repository under "UpdateRerpository" and each use case
// of the hub and the verification gates under its class name, all over the one repository.
// Called by DIContainer::registerDependencies() after the networking services are registered.
// Thread contract: runs on the thread of the entry call, while no screen reads the registry.
#ifndef TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_REGISTER_UPDATE_DEPENDENCIES_H_
#define TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_REGISTER_UPDATE_DEPENDENCIES_H_

namespace talvex {

void registerUpdateDependencies();
// The phone and e-mail items' modules: "UpdateMobileVerificationRepository" and
// "UpdateEmailVerificationRepository" with the use cases of each, run right after the one above.
void registerUpdateMobileVerificationDependencies();
void registerUpdateEmailVerificationDependencies();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_FLOWS_UPDATE_HUB_REGISTER_UPDATE_DEPENDENCIES_H_
