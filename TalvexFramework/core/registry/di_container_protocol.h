// The service registry's interface: one instance per text key, the key being the name
// of the type that callers resolve (a service or repository protocol, a use-case class).
//
// An entry is stored as std::shared_ptr<T> for the T that the registration names, and a
// lookup must name the same T. Register under the protocol type that the key names:
//
//   container.registerService<RequestManagerProtocol>(std::make_shared<RequestManager>(),
//                                                     "RequestManagerProtocol");
//   auto manager = container.resolve<RequestManagerProtocol>("RequestManagerProtocol");
//
// A lookup of a missing key, or as a type other than the registered one, is a fatal
// trap: callers never test for absence.
#ifndef TALVEXFRAMEWORK_CORE_REGISTRY_DI_CONTAINER_PROTOCOL_H_
#define TALVEXFRAMEWORK_CORE_REGISTRY_DI_CONTAINER_PROTOCOL_H_

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace talvex {

class DIContainerProtocol {
 public:
  virtual ~DIContainerProtocol() = default;

  // Stores `instance` under `key`, replacing whatever was registered under it before.
  // T is always named by the caller, never deduced from the instance.
  template <typename T>
  void registerService(std::type_identity_t<std::shared_ptr<T>> instance, std::string key) {
    store(std::move(key), std::any(std::move(instance)));
  }

  // The instance under `key` as T: the same instance at every lookup until the key is
  // registered again.
  template <typename T>
  std::shared_ptr<T> resolve(std::string_view key) const {
    std::any entry = lookup(key);
    if (auto* instance = std::any_cast<std::shared_ptr<T>>(&entry)) return *instance;
    wrongType(key, typeid(T));
  }

 protected:
  virtual void store(std::string key, std::any instance) = 0;
  // The entry under `key`; a missing key is a fatal trap.
  virtual std::any lookup(std::string_view key) const = 0;
  [[noreturn]] static void wrongType(std::string_view key, const std::type_info& requested);
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_REGISTRY_DI_CONTAINER_PROTOCOL_H_
