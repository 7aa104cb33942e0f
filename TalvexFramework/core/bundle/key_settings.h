// Internal: how the exported key texts are read from the settings (see keys.h). Separate from
// the exported functions, which keep their first answer for the process, so tests can read
// the settings again.
#ifndef TALVEXFRAMEWORK_CORE_BUNDLE_KEY_SETTINGS_H_
#define TALVEXFRAMEWORK_CORE_BUNDLE_KEY_SETTINGS_H_

#include <string>

namespace talvex::internal {

// The cipher key text, or the empty text (after a diagnostic line) when the setting is missing,
// is not well-formed UTF-8 or is not exactly 16 UTF-16 units long.
std::string cipherKeyText();

// The services key text, or the empty text (after a diagnostic line) when the setting is missing.
std::string servicesKeyText();

}  // namespace talvex::internal

#endif  // TALVEXFRAMEWORK_CORE_BUNDLE_KEY_SETTINGS_H_
