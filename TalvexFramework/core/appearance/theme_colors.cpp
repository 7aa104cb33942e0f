/*
 * Resolves the theme colours. Each public getter names one field of the host's TalvexColors and
 * one asset name, and themeColor prefers the host's colour, then the bundle's asset colour, then
 * clear. Asset lookups go through a process-wide cache guarded by a mutex, which is emptied
 * whenever frameworkBundle() returns a different bundle. The toolkit variants wrap the same
 * resolved colours.
 */
#include "TalvexFramework/core/appearance/theme_colors.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/state/globales.h"

namespace talvex {
namespace {

using platform::ui::UIColor;
using platform::ui::toolkit::Color;
using Field = const TalvexColors::Color TalvexColors::*;

// The bundle's colours never change while the bundle is the same one, so they are read from
// Colors.json once per bundle and name.
std::optional<UIColor> assetColor(std::string_view name) {
  static std::mutex mutex;
  static std::shared_ptr<const platform::foundation::Bundle> cachedFor;
  static std::map<std::string, std::optional<UIColor>, std::less<>> cache;

  // The bundle is fetched outside the lock; comparing the pointers detects a switched bundle,
  // which empties the cache.
  auto bundle = frameworkBundle();
  std::lock_guard lock(mutex);
  if (bundle != cachedFor) {
    cache.clear();
    cachedFor = bundle;
  }
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  // Misses are cached too, so a name absent from the bundle is looked up only once per bundle.
  std::optional<UIColor> color = bundle ? bundle->color(name) : std::nullopt;
  cache.emplace(std::string(name), color);
  return color;
}

UIColor themeColor(Field field, std::string_view asset) {
  TalvexInitModel model = Globales::shared().requireInitModel();
  // A host record with the field set wins; for example, a textColor given by the host is returned
  // without touching the bundle.
  if (const auto& colors = model.talvexColors(); colors && ((*colors).*field)) return *((*colors).*field);
  if (auto color = assetColor(asset)) return *color;
  return UIColor::clear();
}

}  // namespace

UIColor primaryColor() { return themeColor(&TalvexColors::primary, "primaryColor"); }
UIColor secondaryColor() { return themeColor(&TalvexColors::secondary, "secondaryColor"); }
UIColor errorColor() { return themeColor(&TalvexColors::errorColor, "errorColor"); }
UIColor successColor() { return themeColor(&TalvexColors::successColor, "successColor"); }
UIColor warningColor() { return themeColor(&TalvexColors::warningColor, "warningColor"); }
UIColor appWhite() { return themeColor(&TalvexColors::appWhite, "appWhite"); }
UIColor appBlack() { return themeColor(&TalvexColors::appBlack, "appBlack"); }
UIColor appBackgroundColor() { return themeColor(&TalvexColors::appBackgroundColor, "appBackgroundColor"); }
UIColor textColor() { return themeColor(&TalvexColors::textColor, "textColor"); }

Color primaryToolkitColor() { return Color(primaryColor()); }
Color secondaryToolkitColor() { return Color(secondaryColor()); }
Color appBackgroundToolkitColor() { return Color(appBackgroundColor()); }
Color textToolkitColor() { return Color(textColor()); }

}  // namespace talvex
