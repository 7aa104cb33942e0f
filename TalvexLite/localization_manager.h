// Stand-in for the capture framework's text lookup.
//
// The host framework hands it a table of texts (the provider) before it starts a capture;
// the capture screens look their titles up in it.
// Thread contract: every member may be called from any thread; the provider is guarded by an
// internal lock, and a lookup sees either the old or the new table, never a mix.
#ifndef TALVEXLITE_LOCALIZATION_MANAGER_H_
#define TALVEXLITE_LOCALIZATION_MANAGER_H_

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace talvexlite {

class LocalizationManager {
 public:
  using Provider = std::map<std::string, std::string>;

  LocalizationManager() = delete;

  // The table in use, or nullopt when none has been given.
  static std::optional<Provider> provider();

  // Replaces the table; nullopt removes it.
  static void setProvider(std::optional<Provider> provider);

  // The provider's text for `forKey`. When there is no provider, or it has no such key, the
  // answer is the key itself, so a missing text shows its key rather than nothing.
  static std::string localizedString(std::string_view forKey);
};

}  // namespace talvexlite

#endif  // TALVEXLITE_LOCALIZATION_MANAGER_H_
