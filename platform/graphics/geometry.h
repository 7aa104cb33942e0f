// Stand-in for the CoreGraphics value types: points, sizes, rectangles, edge insets and 2D affine
// transforms, in points with the origin at the top left. Plain values, safe from any thread.
#ifndef PLATFORM_GRAPHICS_GEOMETRY_H_
#define PLATFORM_GRAPHICS_GEOMETRY_H_

#include <cmath>

namespace platform::graphics {

using CGFloat = double;

struct CGPoint {
  CGFloat x = 0;
  CGFloat y = 0;
  friend constexpr bool operator==(const CGPoint&, const CGPoint&) = default;
};

struct CGSize {
  CGFloat width = 0;
  CGFloat height = 0;
  friend constexpr bool operator==(const CGSize&, const CGSize&) = default;
};

struct CGRect {
  CGPoint origin;
  CGSize size;

  constexpr CGRect() = default;
  constexpr CGRect(CGFloat x, CGFloat y, CGFloat width, CGFloat height) : origin{x, y}, size{width, height} {}
  constexpr CGRect(CGPoint o, CGSize s) : origin(o), size(s) {}

  // All four fields are zero.
  static constexpr CGRect zero() { return {}; }
  constexpr CGFloat minX() const { return origin.x; }
  constexpr CGFloat minY() const { return origin.y; }
  // No normalising is done, so a negative width gives a maxX below minX.
  constexpr CGFloat maxX() const { return origin.x + size.width; }
  constexpr CGFloat maxY() const { return origin.y + size.height; }
  constexpr CGFloat midX() const { return origin.x + size.width / 2; }
  constexpr CGFloat midY() const { return origin.y + size.height / 2; }
  constexpr CGFloat width() const { return size.width; }
  constexpr CGFloat height() const { return size.height; }
  friend constexpr bool operator==(const CGRect&, const CGRect&) = default;
};

struct UIEdgeInsets {
  CGFloat top = 0;
  CGFloat left = 0;
  CGFloat bottom = 0;
  CGFloat right = 0;
  friend constexpr bool operator==(const UIEdgeInsets&, const UIEdgeInsets&) = default;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct CGAffineTransform {
  // These defaults are the identity, so a default-built transform leaves points unchanged.
  CGFloat a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr CGAffineTransform identity() { return {}; }
  static constexpr CGAffineTransform scale(CGFloat sx, CGFloat sy) { return {sx, 0, 0, sy, 0, 0}; }
  static constexpr CGAffineTransform translation(CGFloat x, CGFloat y) { return {1, 0, 0, 1, x, y}; }
  static CGAffineTransform rotation(CGFloat angle) {
    // With y pointing down, a positive angle turns clockwise on screen: π/2 maps (1, 0) to (0, 1).
    return {std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0};
  }
  // The comparison is exact on doubles. rotation(0) still counts as identity, because -sin(0) is
  // -0.0, which compares equal to 0.0.
  constexpr bool isIdentity() const { return *this == identity(); }
  // This transform followed by `t`.
  constexpr CGAffineTransform concatenating(const CGAffineTransform& t) const {
    // The matrix product applies this transform first and `t` second. For example, translation(1,
    // 0) concatenating scale(2, 2) has tx 2 and maps (0, 0) to (2, 0), whereas scaling first would
    // give (1, 0).
    return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
            c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
  }
  constexpr CGPoint apply(CGPoint p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  friend constexpr bool operator==(const CGAffineTransform&, const CGAffineTransform&) = default;
};

}  // namespace platform::graphics

#endif  // PLATFORM_GRAPHICS_GEOMETRY_H_
