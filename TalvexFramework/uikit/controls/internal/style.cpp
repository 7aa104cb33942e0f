#include "TalvexFramework/uikit/controls/internal/style.h"

#include <string>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/localization/localized.h"

namespace talvex::internal {

namespace ui = platform::ui;

namespace {

ui::UIColor named(const char* name) {
  auto bundle = frameworkBundle();
  if (!bundle) return ui::UIColor::clear();
  return bundle->color(name).value_or(ui::UIColor::clear());
}

std::string regularFontName() { return localized("regularFont"); }

}  // namespace

ui::UIColor primaryColor() { return named("primaryColor"); }
ui::UIColor secondaryColor() { return named("secondaryColor"); }
ui::UIColor errorColor() { return named("errorColor"); }
ui::UIColor textColor() { return named("textColor"); }

ui::UIFont regularFont(double size) {
  return ui::UIFont::named(regularFontName(), size).value_or(ui::UIFont::systemFont(size));
}
ui::UIFont secondFont(double size) { return ui::UIFont::named("Cairo", size).value_or(ui::UIFont::systemFont(size)); }
bool hasRegularFont() { return ui::UIFont::named(regularFontName(), 12).has_value(); }

}  // namespace talvex::internal
