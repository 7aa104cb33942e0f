#include "TalvexFramework/core/bundle/framework_bundle.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/foundation/internal/binary_location.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;

std::mutex g_mutex;
bool g_computed = false;
std::shared_ptr<const platform::foundation::Bundle> g_bundle;

// <prefix>/share/TalvexFramework/TalvexFramework.bundle for the binary that holds this code
// (the executable when the framework is linked statically, the shared library otherwise), as its
// file lies on disk: however the program was started, no other folder's Info.json (gateway
// address, keys) stands in.
std::optional<fs::path> installedBundleFolder() {
  const std::optional<fs::path> binary =
      platform::foundation::binaryHolding(reinterpret_cast<const void*>(&installedBundleFolder));
  if (!binary) return std::nullopt;
  return binary->parent_path().parent_path() / "share" / "TalvexFramework" / "TalvexFramework.bundle";
}

// A configured folder is the only candidate: a broken one is not silently replaced by another.
std::vector<fs::path> searchLocations() {
  if (const char* configured = std::getenv("TALVEX_BUNDLE_DIR"); configured != nullptr && *configured != '\0') {
    return {fs::path(configured)};
  }
  if (auto installed = installedBundleFolder()) return {*installed};
  return {};
}

}  // namespace

std::shared_ptr<const platform::foundation::Bundle> frameworkBundle() {
  std::lock_guard lock(g_mutex);
  if (!g_computed) {
    platform::foundation::Bundle::setSearchLocations(kFrameworkBundleIdentifier, searchLocations());
    g_bundle = platform::foundation::Bundle::withIdentifier(kFrameworkBundleIdentifier);
    g_computed = true;
  }
  return g_bundle;
}

std::string frameworkBundleLocation() {
  const std::vector<fs::path> locations = searchLocations();
  return locations.empty() ? std::string("(no location)") : locations.front().string();
}

void resetFrameworkBundleForTesting() {
  std::lock_guard lock(g_mutex);
  g_computed = false;
  g_bundle.reset();
}

std::optional<std::string> frameworkSetting(const char* environmentVariable, std::string_view infoKey) {
  if (const char* value = std::getenv(environmentVariable); value != nullptr && *value != '\0') return value;
  auto bundle = frameworkBundle();
  if (!bundle) return std::nullopt;
  return bundle->object(infoKey);
}

}  // namespace talvex
