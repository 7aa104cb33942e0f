#include "TalvexFramework/core/registry/di_container.h"

#include <utility>

#include "TalvexFramework/core/fatal_error.h"

namespace talvex {

void DIContainerProtocol::wrongType(std::string_view key, const std::type_info& requested) {
  fatalError("DIContainer: the service under \"" + std::string(key) + "\" is not of the requested type " +
             requested.name());
}

DIContainer& DIContainer::shared() {
  static DIContainer* const instance = new DIContainer();  // lives for the whole process
  return *instance;
}

std::vector<std::any> DIContainer::takeAll() {
  std::map<std::string, std::any, std::less<>> taken;
  {
    std::lock_guard lock(mutex_);
    taken.swap(services_);
  }
  std::vector<std::any> instances;
  instances.reserve(taken.size());
  for (auto& [key, instance] : taken) instances.push_back(std::move(instance));
  return instances;
}

// Instances are released outside the lock: their destructors may use the registry.
void DIContainer::removeAll() { (void)takeAll(); }

void DIContainer::store(std::string key, std::any instance) {
  {
    std::lock_guard lock(mutex_);
    services_[std::move(key)].swap(instance);
  }
  // `instance` now holds the replaced entry, released here outside the lock.
}

std::any DIContainer::lookup(std::string_view key) const {
  {
    std::lock_guard lock(mutex_);
    if (auto it = services_.find(key); it != services_.end()) return it->second;
  }
  fatalError("DIContainer: no service registered under \"" + std::string(key) + "\"");
}

}  // namespace talvex
