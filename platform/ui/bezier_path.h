// Stand-in for UIBezierPath / CGPath: the path is recorded as its drawing elements, which tests and
// the screen description read back; nothing is rasterised.
#ifndef PLATFORM_UI_BEZIER_PATH_H_
#define PLATFORM_UI_BEZIER_PATH_H_

#include <vector>

#include "platform/ui/types.h"

namespace platform::ui {

struct PathElement {
  enum class Kind { moveTo, lineTo, arc, rect, roundedRect, oval, close };
  Kind kind = Kind::moveTo;
  CGPoint point{};         // moveTo, lineTo; the centre of an arc
  CGRect rect{};           // rect, roundedRect, oval
  CGFloat radius = 0;      // arc radius, corner radius
  CGFloat startAngle = 0;  // arc, radians
  CGFloat endAngle = 0;    // arc, radians
  bool clockwise = true;   // arc
  friend bool operator==(const PathElement&, const PathElement&) = default;
};

class UIBezierPath {
 public:
  UIBezierPath() = default;
  static UIBezierPath rect(CGRect r) { return with({.kind = PathElement::Kind::rect, .rect = r}); }
  static UIBezierPath roundedRect(CGRect r, CGFloat cornerRadius) {
    return with({.kind = PathElement::Kind::roundedRect, .rect = r, .radius = cornerRadius});
  }
  static UIBezierPath ovalIn(CGRect r) { return with({.kind = PathElement::Kind::oval, .rect = r}); }
  static UIBezierPath arcCenter(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise) {
    return with({.kind = PathElement::Kind::arc,
                 .point = center,
                 .radius = radius,
                 .startAngle = startAngle,
                 .endAngle = endAngle,
                 .clockwise = clockwise});
  }

  void move(CGPoint to) { elements_.push_back({.kind = PathElement::Kind::moveTo, .point = to}); }
  void addLine(CGPoint to) { elements_.push_back({.kind = PathElement::Kind::lineTo, .point = to}); }
  void addArc(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise) {
    elements_.push_back({.kind = PathElement::Kind::arc,
                         .point = center,
                         .radius = radius,
                         .startAngle = startAngle,
                         .endAngle = endAngle,
                         .clockwise = clockwise});
  }
  void close() { elements_.push_back({.kind = PathElement::Kind::close}); }

  const std::vector<PathElement>& elements() const { return elements_; }
  bool isEmpty() const { return elements_.empty(); }
  friend bool operator==(const UIBezierPath&, const UIBezierPath&) = default;

 private:
  static UIBezierPath with(PathElement e) {
    UIBezierPath p;
    p.elements_.push_back(e);
    return p;
  }
  std::vector<PathElement> elements_;
};

// The recorded path a shape layer holds (path.cgPath).
using CGPath = UIBezierPath;

}  // namespace platform::ui

#endif  // PLATFORM_UI_BEZIER_PATH_H_
