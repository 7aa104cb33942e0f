/*
 * Keeps a registry of callbacks keyed by ids that only grow, and calls all of them whenever the
 * process clock changes. One mutex covers registration, removal and notification.
 */
#include "platform/dispatch/internal/clock_watch.h"

#include <map>
#include <mutex>

namespace platform::dispatch::internal {
namespace {

struct Watchers {
  std::mutex mutex;
  std::uint64_t nextId = 1;
  std::map<std::uint64_t, std::function<void()>> byId;
};

Watchers& watchers() {
  // Never deleted, so destructors that run at exit can still remove their watchers.
  static auto* w = new Watchers;
  return *w;
}

}  // namespace

std::uint64_t addClockWatcher(std::function<void()> watcher) {
  auto& w = watchers();
  std::lock_guard lock(w.mutex);
  auto id = w.nextId++;
  w.byId.emplace(id, std::move(watcher));
  return id;
}

void removeClockWatcher(std::uint64_t id) {
  auto& w = watchers();
  std::lock_guard lock(w.mutex);
  w.byId.erase(id);
}

void notifyClockChanged() {
  auto& w = watchers();
  // Held while calling, so a watcher is never called after its removal returned.
  std::lock_guard lock(w.mutex);
  // Calls watchers in id order, which is registration order. A watcher must not add or remove
  // watchers, because this thread already holds the mutex.
  for (auto& [id, watcher] : w.byId) watcher();
}

}  // namespace platform::dispatch::internal
