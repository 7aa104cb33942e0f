#include "TalvexLite/localization_manager.h"

#include <memory>
#include <mutex>

namespace talvexlite {
namespace {

// The table is immutable once published; lookups take a reference to it under the lock and
// read it outside.
std::mutex g_mutex;
std::shared_ptr<const LocalizationManager::Provider> g_provider;

std::shared_ptr<const LocalizationManager::Provider> current() {
  std::lock_guard lock(g_mutex);
  return g_provider;
}

}  // namespace

std::optional<LocalizationManager::Provider> LocalizationManager::provider() {
  auto table = current();
  if (!table) return std::nullopt;
  return *table;
}

void LocalizationManager::setProvider(std::optional<Provider> provider) {
  std::shared_ptr<const Provider> table;
  if (provider) table = std::make_shared<const Provider>(std::move(*provider));
  std::lock_guard lock(g_mutex);
  g_provider = std::move(table);
}

std::string LocalizationManager::localizedString(std::string_view forKey) {
  auto table = current();
  if (table) {
    auto it = table->find(std::string(forKey));
    if (it != table->end()) return it->second;
  }
  return std::string(forKey);
}

}  // namespace talvexlite
