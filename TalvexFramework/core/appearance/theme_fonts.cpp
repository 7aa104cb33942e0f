/*
 * Resolves the screens' two font names from the latest entry call's record. A host's custom font
 * name wins over both the localized name and the fixed fallback.
 */
#include "TalvexFramework/core/appearance/theme_fonts.h"

#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/core/localization/talvex_localizations.h"
#include "TalvexFramework/core/state/globales.h"

namespace talvex {

std::string regularFont() {
  TalvexInitModel model = Globales::shared().requireInitModel();
  if (model.customFontName()) return *model.customFontName();
  const TalvexLocalizations& localizations = TalvexLocalizations::shared();
  // Without a custom font, a selected language is a precondition: the check stops the process with
  // a named message before any table lookup.
  if (!localizations.language()) fatalError("regularFont is read before a session language was selected");
  return localizations.localized("regularFont");
}

std::string secondFont() {
  TalvexInitModel model = Globales::shared().requireInitModel();
  if (model.customFontName()) return *model.customFontName();
  return "Cairo";
}

}  // namespace talvex
