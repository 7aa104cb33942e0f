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
  static constexpr UIColor gray() { return {0.5, 0.5, 0.5, 1}; }
  static constexpr UIColor lightGray() { return {2.0 / 3, 2.0 / 3, 2.0 / 3, 1}; }
  // The default tint of views without one of their own.
  static constexpr UIColor systemBlue() { return {0, 122.0 / 255, 1, 1}; }

  // The same colour with another alpha.
  constexpr UIColor withAlphaComponent(double a) const { return {red, green, blue, a}; }

  friend constexpr bool operator==(const UIColor&, const UIColor&) = default;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_COLOR_H_
