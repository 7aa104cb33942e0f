// The core's two module registrations, run by DIContainer::registerDependencies():
//   registerTutorialDependencies()        "TutorialRepo", "InitializeRequestUseCase"
//   registerInitializationDependencies()  "InitializationRepo" and the start-up use cases over it
// Each needs "RequestManagerProtocol" registered. Thread contract: main queue, inside the fill.
#ifndef TALVEXFRAMEWORK_APP_CORE_REGISTRATIONS_H_
#define TALVEXFRAMEWORK_APP_CORE_REGISTRATIONS_H_

namespace talvex {

void registerTutorialDependencies();
void registerInitializationDependencies();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_APP_CORE_REGISTRATIONS_H_
