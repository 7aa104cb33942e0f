// Stand-in for UIStoryboard: a storyboard is a registry of screen factories by identifier, kept
// under the storyboard's name and bundle. The modules that own the screens register them; callers
// instantiate by identifier and cast the result to the class they expect.
// A storyboard name or a scene identifier that is not registered is a fatal trap, as the platform's
// exception would be.
// Thread contract: registration is safe from any thread; instantiation runs on the main queue.
#ifndef PLATFORM_UI_STORYBOARD_H_
#define PLATFORM_UI_STORYBOARD_H_

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/view_controller.h"

namespace platform::foundation {
class Bundle;
}

namespace platform::ui {

class UIStoryboard {
 public:
  using Factory = std::function<std::shared_ptr<UIViewController>()>;

  // Registers (or replaces) scene `identifier` of storyboard `storyboard` in `bundle` (null: the
  // main bundle); `isInitial` makes it the storyboard's initial scene.
  static void registerScene(const std::string& storyboard, const foundation::Bundle* bundle,
                            const std::string& identifier, Factory factory, bool isInitial = false);
  // Makes storyboard `storyboard` of `bundle` exist, with the scenes registered so far (none when it
  // is new), so that named() finds it before its screens' modules register their scenes. Does
  // nothing to a storyboard that exists.
  static void registerStoryboard(const std::string& storyboard, const foundation::Bundle* bundle);
  // UIStoryboard(name:bundle:): the storyboard with the scenes registered by now; stops the program when
  // neither the storyboard nor a scene of it is registered.
  static std::shared_ptr<const UIStoryboard> named(std::string_view name, const foundation::Bundle* bundle);

  // A new screen of scene `withIdentifier`; stops the program for an unknown identifier.
  std::shared_ptr<UIViewController> instantiateViewController(std::string_view withIdentifier) const;
  // A new screen of the initial scene, or null when the storyboard has none.
  std::shared_ptr<UIViewController> instantiateInitialViewController() const;
  // Whether scene `identifier` was registered by the time this storyboard was read, so that a
  // caller can avoid the trap of instantiating an unknown one.
  bool hasScene(std::string_view identifier) const { return scenes_.contains(identifier); }

  const std::string& name() const { return name_; }

  UIStoryboard(std::string name, std::map<std::string, Factory, std::less<>> scenes, std::optional<std::string> initial)
      : name_(std::move(name)), scenes_(std::move(scenes)), initial_(std::move(initial)) {}

 private:
  std::string name_;
  std::map<std::string, Factory, std::less<>> scenes_;
  std::optional<std::string> initial_;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_STORYBOARD_H_
