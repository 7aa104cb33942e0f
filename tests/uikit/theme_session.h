// A session whose theme the styled views can be checked against: known primary, secondary and
// text colours, a custom font family and a language, stored as the entry call would, and
// cleared when the scope ends.
#ifndef TESTS_UIKIT_THEME_SESSION_H_
#define TESTS_UIKIT_THEME_SESSION_H_

#include <memory>
#include <optional>
#include <string>

#include "TalvexFramework/core/config/talvex_colors.h"
#include "TalvexFramework/core/config/talvex_init_model.h"
#include "TalvexFramework/core/localization/talvex_localizations.h"
#include "TalvexFramework/core/state/globales.h"

namespace talvex::testing {

inline constexpr platform::ui::UIColor kThemePrimary{1, 0, 0, 1};
inline constexpr platform::ui::UIColor kThemeSecondary{0, 1, 0, 1};
inline constexpr platform::ui::UIColor kThemeText{0, 0, 1, 1};

class ThemeSession {
 public:
  explicit ThemeSession(LocalizationEnum language = LocalizationEnum::en,
                        std::optional<std::string> customFont = std::nullopt) {
    start(language, std::move(customFont));
  }
  ~ThemeSession() { Globales::shared().setTalvexInitModel(std::nullopt); }

  // Replaces the session, as a later entry call would.
  static void start(LocalizationEnum language, std::optional<std::string> customFont) {
    auto colors =
        std::make_shared<const TalvexColors>(kThemePrimary, kThemeSecondary, std::nullopt, kThemeText, std::nullopt,
                                             std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    Globales::shared().setTalvexInitModel(TalvexInitModel({.tenantId = "tenant",
                                                           .tenantSecret = "secret",
                                                           .localizationCode = language,
                                                           .talvexMode = TalvexMode::onboarding,
                                                           .talvexColors = std::move(colors),
                                                           .customFontName = std::move(customFont),
                                                           .isEgyptionNationalId = true}));
    TalvexLocalizations::shared().setLanguage(language);
  }
};

}  // namespace talvex::testing

#endif  // TESTS_UIKIT_THEME_SESSION_H_
