// The framework's service registry: the entry empties and refills it at every call,
// and screens, view models and the start-up code resolve what they need by key.
//
// Thread contract: filled and read on the main queue. The map is nevertheless behind a
// lock, so a lookup from another queue is safe, though it may see a fill in progress.
#ifndef TALVEXFRAMEWORK_CORE_REGISTRY_DI_CONTAINER_H_
#define TALVEXFRAMEWORK_CORE_REGISTRY_DI_CONTAINER_H_

#include <map>
#include <mutex>
#include <vector>

#include "TalvexFramework/core/registry/di_container_protocol.h"

namespace talvex {

class DIContainer : public DIContainerProtocol {
 public:
  // The single instance, created empty at the first call and never replaced.
  static DIContainer& shared();

  DIContainer(const DIContainer&) = delete;
  DIContainer& operator=(const DIContainer&) = delete;

  // Drops every entry; instances live on as long as something else holds them.
  void removeAll();
  // Empties the registry and hands its instances to the caller, which decides where they are
  // released.
  [[nodiscard]] std::vector<std::any> takeAll();

  // Empties the registry and fills it for the session of the record stored in Globales (absent:
  // fatal trap): the networking services and core objects, a new onboarding step engine, then the
  // feature modules' registrations in their fixed order. Called by the entry on the main queue.
  static void registerDependencies();

 protected:
  void store(std::string key, std::any instance) override;
  std::any lookup(std::string_view key) const override;

 private:
  DIContainer() = default;

  mutable std::mutex mutex_;
  std::map<std::string, std::any, std::less<>> services_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_REGISTRY_DI_CONTAINER_H_
