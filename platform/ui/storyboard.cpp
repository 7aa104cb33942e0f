/*
 * Keeps two process-wide registries behind one mutex. The first maps a bundle key and storyboard
 * name to scene factories and an optional initial identifier. The second maps a bundle key and nib
 * name to a nib factory. Registration writes into these maps from any thread. named() copies an
 * entry into a new immutable UIStoryboard or UINib, so later registrations do not reach an object
 * already returned. Instantiation calls the copied factory without the lock, after asserting the
 * main queue, and a lookup that misses stops the program through internal::fatal.
 */
#include "platform/ui/storyboard.h"

#include <mutex>

#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/internal/bundle_key.h"
#include "platform/ui/internal/fatal.h"
#include "platform/ui/nib.h"

namespace platform::ui {
namespace {

// The transparent comparator lets scene lookups take a string_view without building a string, and
// it carries over when the map is copied into a UIStoryboard.
struct StoryboardEntry {
  std::map<std::string, UIStoryboard::Factory, std::less<>> scenes;
  std::optional<std::string> initial;
};

// Guards both maps; every function here that reads or writes them takes it, directly or through
// the overload it calls.
std::mutex registryMutex;
std::map<std::pair<std::string, std::string>, StoryboardEntry> storyboards;
std::map<std::pair<std::string, std::string>, UINib::Factory> nibs;

}  // namespace

void UIStoryboard::registerScene(const std::string& storyboard, const foundation::Bundle* bundle,
                                 const std::string& identifier, Factory factory, bool isInitial) {
  std::lock_guard lock(registryMutex);
  // operator[] creates an empty entry on the first scene, so a storyboard exists as soon as any of
  // its scenes is registered; registering the same identifier again replaces its factory.
  auto& entry = storyboards[{internal::bundleKey(bundle), storyboard}];
  entry.scenes[identifier] = std::move(factory);
  // A later initial scene overrides an earlier one, and passing false leaves the current initial
  // unchanged.
  if (isInitial) entry.initial = identifier;
}

void UIStoryboard::registerStoryboard(const std::string& storyboard, const foundation::Bundle* bundle) {
  std::lock_guard lock(registryMutex);
  // try_emplace leaves an existing entry and its scenes untouched.
  storyboards.try_emplace({internal::bundleKey(bundle), storyboard});
}

std::shared_ptr<const UIStoryboard> UIStoryboard::named(std::string_view name, const foundation::Bundle* bundle) {
  std::lock_guard lock(registryMutex);
  auto it = storyboards.find({internal::bundleKey(bundle), std::string(name)});
  if (it == storyboards.end()) {
    internal::fatal("Could not find a storyboard named '" + std::string(name) + "' in bundle '" +
                    internal::bundleKey(bundle) + "'");
  }
  return std::make_shared<const UIStoryboard>(std::string(name), it->second.scenes, it->second.initial);
}

std::shared_ptr<UIViewController> UIStoryboard::instantiateViewController(std::string_view withIdentifier) const {
  dispatch::assertOnMainQueue();
  auto it = scenes_.find(withIdentifier);
  if (it == scenes_.end()) {
    internal::fatal("Storyboard '" + name_ + "' doesn't contain a view controller with identifier '" +
                    std::string(withIdentifier) + "'");
  }
  // Each call runs the factory again.
  return it->second();
}

std::shared_ptr<UIViewController> UIStoryboard::instantiateInitialViewController() const {
  // The initial identifier always names a registered scene, because registerScene sets both
  // together and scenes are never removed.
  if (!initial_) return nullptr;
  return instantiateViewController(*initial_);
}

void UINib::registerNib(std::string name, const foundation::Bundle* bundle, Factory factory) {
  std::lock_guard lock(registryMutex);
  nibs[{internal::bundleKey(bundle), std::move(name)}] = std::move(factory);
}

void UINib::registerNib(std::string name, const foundation::Bundle* bundle, ArchiveFactory factory) {
  // The name is captured by copy here, before it is moved into the registration call below. Each
  // instantiation builds a fresh NSCoder from that name.
  Factory decode = [name, factory = std::move(factory)](UIResponder* owner) {
    const NSCoder coder(name);
    return factory(owner, coder);
  };
  registerNib(std::move(name), bundle, std::move(decode));
}

bool UINib::exists(std::string_view name, const foundation::Bundle* bundle) {
  std::lock_guard lock(registryMutex);
  return nibs.contains({internal::bundleKey(bundle), std::string(name)});
}

std::shared_ptr<const UINib> UINib::named(std::string_view name, const foundation::Bundle* bundle) {
  std::lock_guard lock(registryMutex);
  auto it = nibs.find({internal::bundleKey(bundle), std::string(name)});
  if (it == nibs.end()) {
    internal::fatal("Could not load NIB in bundle: '" + internal::bundleKey(bundle) + "' with name '" +
                    std::string(name) + "'");
  }
  // Copies the factory, so a later registerNib under the same key does not change this nib.
  return std::make_shared<const UINib>(it->second);
}

std::vector<std::shared_ptr<UIView>> UINib::instantiate(UIResponder* owner) const {
  dispatch::assertOnMainQueue();
  return factory_(owner);
}

}  // namespace platform::ui
