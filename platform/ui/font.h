// Stand-in for UIFont: a font name and a point size. A named font exists when it is a system font or
// was registered (the bundle's fonts register themselves when loaded).
// Thread contract: UIFont is a value; the registry of font names is safe from any thread.
#ifndef PLATFORM_UI_FONT_H_
#define PLATFORM_UI_FONT_H_

#include <optional>
#include <string>
#include <string_view>

namespace platform::ui {

struct UIFont {
  std::string fontName;
  double pointSize = 17;

  static UIFont systemFont(double size) { return {".SFUI-Regular", size}; }
  static UIFont boldSystemFont(double size) { return {".SFUI-Semibold", size}; }
  // UIFont(name:size:): nullopt when no font of that name is known.
  static std::optional<UIFont> named(std::string_view name, double size);
  // Makes `name` known to named() (CTFontManagerRegisterFontsForURL's effect).
  static void registerFontName(std::string name);

  friend bool operator==(const UIFont&, const UIFont&) = default;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_FONT_H_
