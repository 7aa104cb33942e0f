// Stand-in for UIColor: an sRGB colour with alpha, components in 0...1.
// A value type here; nothing in the framework relies on colour identity.
#ifndef PLATFORM_UI_COLOR_H_
#define PLATFORM_UI_COLOR_H_

namespace platform::ui {

struct UIColor {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 0;

  static constexpr UIColor clear() { return {0, 0, 0, 0}; }
  static constexpr UIColor white() { return {1, 1, 1, 1}; }
  static constexpr UIColor black() { return {0, 0, 0, 1}; }

  friend constexpr bool operator==(const UIColor&, const UIColor&) = default;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_COLOR_H_
