// The application's one list of the step and flow modules: the only place, with the rest of app/,
// that names their screens. The registry fill (register_dependencies.cpp) adds the modules'
// registry entries in the same order.
// Thread contract: safe from any thread; the first call registers, later calls do nothing.
#ifndef TALVEXFRAMEWORK_APP_MODULE_LIST_H_
#define TALVEXFRAMEWORK_APP_MODULE_LIST_H_

namespace talvex {

// Registers every module screen that a step engine opens, under its scene identifier or nib name
// (engine/step_screen_registry.h).
void registerModuleScreens();

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_APP_MODULE_LIST_H_
