// The step screens by the name the engines open them by: the scene identifier in its storyboard,
// or the nib name. The engines never name a screen class; the application's module list
// (app/module_list.cpp) registers a maker per name for every module screen:
//
//   registerStepScreen("AMLCheckViewController", nibScreen<AMLCheckViewController>("AMLCheckViewController"));
//   registerStepScreen("AddEmailViewController",
//                      storyboardScreen<AddEmailViewController>(&emailVerificationStoryboard,
//                      "AddEmailViewController"));
//   auto screen = openStepScreen("AMLCheckViewController");  // null: not available in this build
//
// A maker gives null while its scene or nib is not registered in the framework bundle, so the
// engine can tell the applicant; a storyboard scene of another class than the module's screen is a
// fatal trap.
// Thread contract: registration is safe from any thread; screens are opened on the main queue.
#ifndef TALVEXFRAMEWORK_ENGINE_STEP_SCREEN_REGISTRY_H_
#define TALVEXFRAMEWORK_ENGINE_STEP_SCREEN_REGISTRY_H_

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/bundle/storyboards.h"
#include "TalvexFramework/core/fatal_error.h"
#include "platform/ui/nib.h"
#include "platform/ui/view_controller.h"

namespace talvex {

using StepScreenMaker = std::function<std::shared_ptr<platform::ui::UIViewController>()>;

// Registers (or replaces) the maker of the screen `name`.
void registerStepScreen(std::string name, StepScreenMaker maker);
// A new screen `name`; null when no maker is registered under it or the maker has no screen.
std::shared_ptr<platform::ui::UIViewController> openStepScreen(std::string_view name);

// The maker of a screen of class T built from the scene `scene` of a framework storyboard.
template <class T>
StepScreenMaker storyboardScreen(StoryboardPtr (*storyboard)(), const char* scene) {
  return [storyboard, scene]() -> std::shared_ptr<platform::ui::UIViewController> {
    const StoryboardPtr board = storyboard();
    if (!board->hasScene(scene)) return nullptr;
    auto screen = std::dynamic_pointer_cast<T>(board->instantiateViewController(scene));
    if (!screen) {
      fatalError("Could not cast the scene \"" + std::string(scene) + "\" of the storyboard \"" + board->name() +
                 "\" to its screen class");
    }
    return screen;
  };
}

// The maker of a screen of class T constructed over the nib `nib` of the framework bundle.
template <class T>
StepScreenMaker nibScreen(const char* nib) {
  return [nib]() -> std::shared_ptr<platform::ui::UIViewController> {
    auto bundle = frameworkBundle();
    if (!platform::ui::UINib::exists(nib, bundle.get())) return nullptr;
    return std::make_shared<T>(std::string(nib), std::move(bundle));
  };
}

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_ENGINE_STEP_SCREEN_REGISTRY_H_
