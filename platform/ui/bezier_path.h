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
  CGPoint point;           // moveTo, lineTo; the centre of an arc
  CGRect rect;             // rect, roundedRect, oval
  CGFloat radius = 0;      // arc radius, corner radius
  CGFloat startAngle = 0;  // arc, radians
  CGFloat endAngle = 0;    // arc, radians
  bool clockwise = true;   // arc
  friend bool operator==(const PathElement&, const PathElement&) = default;
};

class UIBezierPath {
 public:
  UIBezierPath() = default;
  static UIBezierPath rect(CGRect r) { return with({PathElement::Kind::rect, {}, r}); }
  static UIBezierPath roundedRect(CGRect r, CGFloat cornerRadius) {
    return with({PathElement::Kind::roundedRect, {}, r, cornerRadius});
  }
  static UIBezierPath ovalIn(CGRect r) { return with({PathElement::Kind::oval, {}, r}); }
  static UIBezierPath arcCenter(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise) {
    return with({PathElement::Kind::arc, center, {}, radius, startAngle, endAngle, clockwise});
  }

  void move(CGPoint to) { elements_.push_back({PathElement::Kind::moveTo, to}); }
  void addLine(CGPoint to) { elements_.push_back({PathElement::Kind::lineTo, to}); }
  void addArc(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise) {
    elements_.push_back({PathElement::Kind::arc, center, {}, radius, startAngle, endAngle, clockwise});
  }
  void close() { elements_.push_back({PathElement::Kind::close}); }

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
