// The session's fonts at a size for the contact and credential screens, with the system font of
// that size when the family cannot be made, and template images of the framework bundle.
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_STEP_THEME_H_
#define TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_STEP_THEME_H_

#include <string_view>

#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/state/globales.h"
#include "platform/graphics/image.h"
#include "platform/graphics/system_symbols.h"
#include "platform/ui/font.h"

namespace talvex {

inline platform::ui::UIFont regularFontOf(double size) {
  return platform::ui::UIFont::named(regularFont(), size).value_or(platform::ui::UIFont::systemFont(size));
}
inline platform::ui::UIFont secondFontOf(double size) {
  return platform::ui::UIFont::named(secondFont(), size).value_or(platform::ui::UIFont::systemFont(size));
}
// The bundle image `name` drawn as a template; null when the bundle has none.
inline platform::ui::UIImagePtr templateImage(std::string_view name) {
  auto image = platform::graphics::UIImage::named(name, frameworkBundle().get());
  return image ? image->withRenderingMode(platform::graphics::UIImageRenderingMode::alwaysTemplate) : nullptr;
}

// The system symbol `systemName` drawn as a template; null when the system has none.
inline platform::ui::UIImagePtr systemTemplateImage(std::string_view systemName) {
  auto image = platform::graphics::systemImage(systemName);
  return image ? image->withRenderingMode(platform::graphics::UIImageRenderingMode::alwaysTemplate) : nullptr;
}
// The chevron of a back button, drawn as a template: it points left in English and right in
// Arabic (the session language).
inline platform::ui::UIImagePtr backChevronImage() {
  auto model = Globales::shared().talvexInitModel();
  const bool arabic = model && model->localizationLanguage() == LocalizationEnum::ar;
  return systemTemplateImage(arabic ? "chevron.right" : "chevron.left");
}

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_CONTACT_CREDENTIALS_STEP_THEME_H_
