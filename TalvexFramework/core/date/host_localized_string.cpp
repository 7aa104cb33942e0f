#include "TalvexFramework/core/date/host_localized_string.h"

#include <memory>
#include <mutex>

namespace talvex {
namespace {

std::mutex g_mutex;
std::shared_ptr<const HostStringLookup> g_lookup;

}  // namespace

void setHostStringLookup(HostStringLookup lookup) {
  std::shared_ptr<const HostStringLookup> next;
  if (lookup) next = std::make_shared<const HostStringLookup>(std::move(lookup));
  std::lock_guard lock(g_mutex);
  g_lookup = std::move(next);
}

std::string hostLocalizedString(const std::string& key) {
  std::shared_ptr<const HostStringLookup> lookup;
  {
    std::lock_guard lock(g_mutex);
    lookup = g_lookup;
  }
  // The lookup runs outside the lock, so it may itself read the date settings.
  return lookup ? (*lookup)(key) : key;
}

}  // namespace talvex
