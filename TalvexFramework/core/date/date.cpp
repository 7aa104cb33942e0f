/*
 * Supplies Date::now either from a provider that a test installs or from the system clock. One
 * mutex guards the provider's shared pointer.
 */
#include "TalvexFramework/core/date/date.h"

#include <chrono>
#include <memory>
#include <mutex>

namespace talvex {
namespace {

std::mutex g_nowMutex;
std::shared_ptr<const std::function<Date()>> g_nowProvider;

}  // namespace

Date Date::now() {
  std::shared_ptr<const std::function<Date()>> provider;
  {
    std::lock_guard lock(g_nowMutex);
    provider = g_nowProvider;
  }
  // The provider is called outside the lock. A provider that calls now or setNowProvider cannot
  // deadlock, and the local copy keeps it alive if it is replaced meanwhile.
  if (provider) return (*provider)();
  auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return fromTimeIntervalSince1970(std::chrono::duration<double>(sinceEpoch).count());
}

void Date::setNowProvider(std::function<Date()> provider) {
  std::shared_ptr<const std::function<Date()>> next;
  // An empty function leaves the pointer null, which sends now back to the system clock.
  if (provider) next = std::make_shared<const std::function<Date()>>(std::move(provider));
  std::lock_guard lock(g_nowMutex);
  g_nowProvider = std::move(next);
}

}  // namespace talvex
