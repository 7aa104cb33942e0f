/*
 * Picks the Arabic or English strings table from the framework bundle and hands it to the capture
 * framework's localization manager. Each missing step returns early, leaving the earlier provider
 * in place.
 */
#include "TalvexFramework/core/bundle/talvex_lite.h"

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexLite/localization_manager.h"
#include "platform/foundation/strings_file.h"

namespace talvex {

void TalvexLite::setLocalization(std::string_view language) {
  const bool arabic = language == "ar";
  auto bundle = frameworkBundle();
  if (!bundle) return;
  auto location = bundle->url(arabic ? "arLocalizable" : "enLocalizable", "strings", "", arabic ? "ar" : "en");
  if (!location) return;
  auto table = platform::foundation::readStringsFile(*location);
  if (!table) return;
  talvexlite::LocalizationManager::setProvider(std::move(*table));
}

}  // namespace talvex
