/*
 * Keeps the step screen makers in one process-wide map keyed by name, behind a mutex; registering
 * under a taken name replaces the maker.
 */
#include "TalvexFramework/engine/step_screen_registry.h"

#include <map>
#include <mutex>

namespace talvex {
namespace {

struct Registry {
  std::mutex mutex;
  // std::less<> lets find() take the string_view name without building a string.
  std::map<std::string, StepScreenMaker, std::less<>> makers;
};

Registry& registry() {
  // Allocated once and never destroyed, so the map stays valid for any later call.
  static auto* instance = new Registry();
  return *instance;
}

}  // namespace

void registerStepScreen(std::string name, StepScreenMaker maker) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.makers[std::move(name)] = std::move(maker);
}

std::shared_ptr<platform::ui::UIViewController> openStepScreen(std::string_view name) {
  StepScreenMaker maker;
  {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto found = r.makers.find(name);
    if (found == r.makers.end()) return nullptr;
    maker = found->second;
  }
  // The maker runs after the lock is released, so a maker that opens or registers screens cannot
  // deadlock.
  return maker ? maker() : nullptr;
}

}  // namespace talvex
