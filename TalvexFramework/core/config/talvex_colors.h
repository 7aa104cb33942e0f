// The host's colour set. Every colour is optional; an absent one falls back to the
// framework bundle's colour asset. Immutable once built, so any thread may read it.
#ifndef TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_COLORS_H_
#define TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_COLORS_H_

#include <optional>

#include "platform/ui/color.h"

namespace talvex {

// Held by std::shared_ptr: the configuration record keeps the host's instance alive.
//
//   auto colors = std::make_shared<talvex::TalvexColors>(
//       /*primary=*/brand, /*secondary=*/std::nullopt, /*appBackgroundColor=*/std::nullopt,
//       /*textColor=*/std::nullopt, /*errorColor=*/red, /*successColor=*/std::nullopt,
//       /*warningColor=*/std::nullopt, /*appWhite=*/std::nullopt, /*appBlack=*/std::nullopt);
class TalvexColors {
 public:
  using Color = std::optional<platform::ui::UIColor>;

  // Each argument is stored in the field of the same name.
  TalvexColors(Color primary, Color secondary, Color appBackgroundColor, Color textColor, Color errorColor,
               Color successColor, Color warningColor, Color appWhite, Color appBlack)
      : secondary(secondary),
        primary(primary),
        errorColor(errorColor),
        successColor(successColor),
        warningColor(warningColor),
        appWhite(appWhite),
        appBlack(appBlack),
        appBackgroundColor(appBackgroundColor),
        textColor(textColor) {}

  const Color secondary;
  const Color primary;
  const Color errorColor;
  const Color successColor;
  const Color warningColor;
  const Color appWhite;
  const Color appBlack;
  const Color appBackgroundColor;
  const Color textColor;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_CONFIG_TALVEX_COLORS_H_
