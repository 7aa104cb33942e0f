// Stand-in for Foundation's Bundle: a resources folder with an Info.json of settings.
//
// Layout of a bundle folder:
//   Info.json          {"CFBundleIdentifier": "...", other settings as texts}
//   Colors.json        {"<colour name>": "#RRGGBBAA" or "#RRGGBB"}
//   <lang>.lproj/      resources of one localization, e.g. en.lproj/enLocalizable.strings
//   anything else      resources looked up by name and extension
//
// Thread contract: a Bundle is immutable once made and every member is safe from any thread;
// the search locations of the lookup by identifier are guarded by an internal lock.
#ifndef PLATFORM_FOUNDATION_BUNDLE_H_
#define PLATFORM_FOUNDATION_BUNDLE_H_

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/color.h"

namespace platform::foundation {

class Bundle {
 public:
  // The largest Info.json or Colors.json read: a few settings and colours take a kilobyte. A
  // larger file is read as a missing one.
  static constexpr std::uintmax_t maximumSettingsFileSize = 1u << 20;

  // The bundle at `folder`, or null when it is no folder. A missing or malformed Info.json
  // gives a bundle without identifier or settings.
  static std::shared_ptr<const Bundle> atPath(const std::filesystem::path& folder);

  // Tells the lookup below where the bundle of `identifier` may be, most preferred first.
  // A library calls it before its first lookup; a later call replaces the earlier list.
  static void setSearchLocations(const std::string& identifier, std::vector<std::filesystem::path> locations);

  // The bundle at the first location set for `identifier` whose Info.json names that
  // identifier as its "CFBundleIdentifier"; null when none does. Each call reads the folders
  // anew, so callers keep the result.
  static std::shared_ptr<const Bundle> withIdentifier(std::string_view identifier);

  const std::filesystem::path& bundlePath() const { return path_; }
  std::optional<std::string> bundleIdentifier() const { return object("CFBundleIdentifier"); }

  // The Info.json setting under `forInfoDictionaryKey` when it is a text; nullopt otherwise.
  std::optional<std::string> object(std::string_view forInfoDictionaryKey) const;

  // The location of the resource `forResource`.`withExtension` (no dot when the extension is
  // empty) in `subdirectory` of the bundle, or, with a `localization` such as "ar", in
  // "<localization>.lproj/<subdirectory>". nullopt when nothing exists there, or when a name
  // would leave the bundle (a "/" in the name or extension, a ".." in the subdirectory).
  std::optional<std::filesystem::path> url(std::string_view forResource, std::string_view withExtension,
                                           std::string_view subdirectory = {},
                                           std::string_view localization = {}) const;

  // The colour named `named` in Colors.json; nullopt when the file, the name or a well-formed
  // "#RRGGBB[AA]" value is missing.
  std::optional<ui::UIColor> color(std::string_view named) const;

 private:
  Bundle(std::filesystem::path path, std::map<std::string, std::string, std::less<>> info)
      : path_(std::move(path)), info_(std::move(info)) {}

  std::filesystem::path path_;
  std::map<std::string, std::string, std::less<>> info_;
};

}  // namespace platform::foundation

#endif  // PLATFORM_FOUNDATION_BUNDLE_H_
