/*
 * Draws the chevron system symbols on demand. Each pixel of a 24x24 grid becomes opaque black when
 * its centre lies within the stroke half-width of either of two segments, and every other pixel
 * stays transparent.
 */
#include "platform/graphics/system_symbols.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace platform::graphics {
namespace {

constexpr int kSide = 24;
// The half-width of a stroke in pixels, so strokes are about 3 pixels wide and have hard edges.
constexpr double kStroke = 1.5;

struct Point {
  double x, y;
};

// Distance from `p` to the segment from `a` to `b`.
double distanceToSegment(Point p, Point a, Point b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  // Projects `p` onto the line and clamps the projection to the segment's ends. For p (12.5,
  // 16.5), a (5, 8) and b (12, 16), t is 120.5 / 113, which clamps to 1, giving a distance of
  // about 0.71 to the tip.
  double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
  t = std::fmax(0.0, std::fmin(1.0, t));
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// A chevron: two strokes meeting at `tip`, from `first` and from `second`.
std::shared_ptr<const UIImage> chevron(Point first, Point tip, Point second) {
  std::vector<std::uint8_t> pixels(kSide * kSide * 4, 0);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      Point centre{x + 0.5, y + 0.5};
      double distance = std::fmin(distanceToSegment(centre, first, tip), distanceToSegment(centre, tip, second));
      // Only the alpha byte is set, so colour stays 0 and a template rendering supplies the tint.
      if (distance <= kStroke) pixels[(y * kSide + x) * 4 + 3] = 255;
    }
  }
  return UIImage::make(kSide, kSide, std::move(pixels));
}

}  // namespace

std::shared_ptr<const UIImage> systemImage(std::string_view systemName) {
  if (systemName == "chevron.down") return chevron({5, 8}, {12, 16}, {19, 8});
  if (systemName == "chevron.left") return chevron({16, 4}, {8, 12}, {16, 20});
  if (systemName == "chevron.right") return chevron({8, 4}, {16, 12}, {8, 20});
  return nullptr;
}

}  // namespace platform::graphics
