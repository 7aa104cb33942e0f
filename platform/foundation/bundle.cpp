/*
 * Loads bundle folders. atPath reads Info.json into a map that keeps only its text settings.
 * withIdentifier tries the folders registered through setSearchLocations in order and returns the
 * first whose identifier matches. url builds resource paths after refusing names that would leave
 * the folder. color reads Colors.json anew on every call. Each JSON file is bounded in size and in
 * value count, and any read or parse failure counts as a missing file.
 */
#include "platform/foundation/bundle.h"

#include <charconv>
#include <cstddef>
#include <mutex>
#include <system_error>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/foundation/file_manager.h"
#include "platform/foundation/internal/json_nesting.h"

namespace platform::foundation {
namespace {

namespace fs = std::filesystem;

std::mutex g_locationsMutex;
std::unordered_map<std::string, std::vector<fs::path>>& searchLocations() {
  // Allocated once and never destroyed, so the map stays usable even during static destruction.
  static auto* locations = new std::unordered_map<std::string, std::vector<fs::path>>();
  return *locations;
}

// Values and members of a bundle's JSON file: its settings and named colours are a few dozen; a
// file of millions is broken.
constexpr std::size_t kLargestValueCount = 100'000;

std::optional<nlohmann::json> readJsonObject(const fs::path& path) {
  auto bytes = FileManager::contents(path, Bundle::maximumSettingsFileSize);
  if (!bytes) return std::nullopt;
  auto parsed = parseJsonWithinNesting(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                       {.maxValues = kLargestValueCount});
  // Anything but a top-level object, such as an array or a number, is treated as a missing file.
  if (!parsed.is_object()) return std::nullopt;
  return parsed;
}

// "RRGGBB" or "RRGGBBAA" after the "#".
std::optional<ui::UIColor> parseHexColor(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Alpha stays 1 for the six-digit form: "#FF8000" gives 1, 128/255 ≈ 0.502, 0, 1.
  double components[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < text.size() / 2; ++i) {
    unsigned value = 0;
    const char* first = text.data() + 2 * i;
    auto [end, ec] = std::from_chars(first, first + 2, value, 16);
    // Each pair must parse whole as hex; a pair such as "A-", where only one digit parses, is
    // rejected.
    if (ec != std::errc() || end != first + 2) return std::nullopt;
    components[i] = value / 255.0;
  }
  return ui::UIColor{components[0], components[1], components[2], components[3]};
}

bool hasParentStep(std::string_view subdirectory) {
  for (const auto& part : fs::path(subdirectory)) {
    if (part == "..") return true;
  }
  // An absolute subdirectory also counts as leaving the bundle, because appending it with /= would
  // replace the bundle path.
  return fs::path(subdirectory).is_absolute();
}

}  // namespace

std::shared_ptr<const Bundle> Bundle::atPath(const fs::path& folder) {
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return nullptr;
  std::map<std::string, std::string, std::less<>> info;
  if (auto json = readJsonObject(folder / "Info.json")) {
    for (const auto& [key, value] : json->items()) {
      if (value.is_string()) info.emplace(key, value.get<std::string>());
    }
  }
  return std::shared_ptr<const Bundle>(new Bundle(folder, std::move(info)));
}

void Bundle::setSearchLocations(const std::string& identifier, std::vector<fs::path> locations) {
  std::lock_guard lock(g_locationsMutex);
  searchLocations()[identifier] = std::move(locations);
}

std::shared_ptr<const Bundle> Bundle::withIdentifier(std::string_view identifier) {
  std::vector<fs::path> candidates;
  {
    std::lock_guard lock(g_locationsMutex);
    auto it = searchLocations().find(std::string(identifier));
    // Copied out, so the folders are read without holding the lock.
    if (it != searchLocations().end()) candidates = it->second;
  }
  for (const auto& candidate : candidates) {
    auto bundle = atPath(candidate);
    // A folder whose Info.json names another identifier, or none, is skipped.
    if (bundle && bundle->bundleIdentifier() == identifier) return bundle;
  }
  return nullptr;
}

std::optional<std::string> Bundle::object(std::string_view forInfoDictionaryKey) const {
  auto it = info_.find(forInfoDictionaryKey);
  if (it == info_.end()) return std::nullopt;
  return it->second;
}

std::optional<fs::path> Bundle::url(std::string_view forResource, std::string_view withExtension,
                                    std::string_view subdirectory, std::string_view localization) const {
  std::string file(forResource);
  // Appended piece by piece: GCC 12 reports a false -Wrestrict for `"." + std::string(...)`.
  if (!withExtension.empty()) file.append(".").append(withExtension);
  // isPlainFileName rejects empty names, ".", "..", and any name containing "/" or NUL, so a "/"
  // in the resource name or extension fails here.
  if (!isPlainFileName(file) || hasParentStep(subdirectory)) return std::nullopt;
  fs::path folder = path_;
  if (!localization.empty()) {
    std::string lproj = std::string(localization) + ".lproj";
    // A localization such as "../x" yields a name containing "/" and is refused.
    if (!isPlainFileName(lproj)) return std::nullopt;
    folder /= lproj;
  }
  if (!subdirectory.empty()) folder /= subdirectory;
  fs::path location = folder / file;
  // Any existing entry counts, a folder included.
  if (!FileManager::fileExists(location)) return std::nullopt;
  return location;
}

std::optional<ui::UIColor> Bundle::color(std::string_view named) const {
  auto json = readJsonObject(path_ / "Colors.json");
  if (!json) return std::nullopt;
  auto it = json->find(named);
  if (it == json->end() || !it->is_string()) return std::nullopt;
  return parseHexColor(it->get<std::string>());
}

}  // namespace platform::foundation
