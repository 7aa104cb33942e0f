// Stand-in for NSLayoutConstraint and the layout anchors: constraints are records (items,
// attributes, multiplier, constant, priority, active flag). An active constraint is installed on its
// first item. layoutIfNeeded() resolves the few relations screens use: edges, centres and fixed
// sizes against the superview or a sibling; anything else stays recorded only.
// Thread contract: main queue only.
#ifndef PLATFORM_UI_LAYOUT_CONSTRAINT_H_
#define PLATFORM_UI_LAYOUT_CONSTRAINT_H_

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/types.h"

namespace platform::ui {

class UIView;

enum class NSLayoutAttribute {
  notAnAttribute,
  left,
  right,
  top,
  bottom,
  leading,
  trailing,
  width,
  height,
  centerX,
  centerY
};
enum class NSLayoutRelation { lessThanOrEqual = -1, equal = 0, greaterThanOrEqual = 1 };

class NSLayoutConstraint : public std::enable_shared_from_this<NSLayoutConstraint> {
 public:
  NSLayoutConstraint(const std::shared_ptr<UIView>& item, NSLayoutAttribute attribute, NSLayoutRelation relatedBy,
                     const std::shared_ptr<UIView>& toItem, NSLayoutAttribute toAttribute, CGFloat multiplier,
                     CGFloat constant);
  virtual ~NSLayoutConstraint() = default;

  std::shared_ptr<UIView> firstItem() const { return firstItem_.lock(); }
  std::shared_ptr<UIView> secondItem() const { return secondItem_.lock(); }
  NSLayoutAttribute firstAttribute() const { return firstAttribute_; }
  NSLayoutAttribute secondAttribute() const { return secondAttribute_; }
  NSLayoutRelation relation() const { return relation_; }
  CGFloat multiplier() const { return multiplier_; }

  CGFloat constant() const { return constant_; }
  virtual void setConstant(CGFloat constant) { constant_ = constant; }
  float priority = 1000;
  std::string identifier;

  bool isActive() const { return active_; }
  // Installs the constraint on its first item (or removes it); a constraint whose first item is
  // gone cannot be activated.
  void setActive(bool active);
  static void activate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);
  static void deactivate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);

 private:
  std::weak_ptr<UIView> firstItem_;
  NSLayoutAttribute firstAttribute_;
  NSLayoutRelation relation_;
  std::weak_ptr<UIView> secondItem_;
  NSLayoutAttribute secondAttribute_;
  CGFloat multiplier_;
  CGFloat constant_;
  bool active_ = false;
};

// One attribute of one view, as `view->leadingAnchor()` gives it. The constraints made here are
// inactive until activated.
class NSLayoutAnchor {
 public:
  NSLayoutAnchor(std::weak_ptr<UIView> view, NSLayoutAttribute attribute)
      : view_(std::move(view)), attribute_(attribute) {}
  std::shared_ptr<NSLayoutConstraint> constraint(const NSLayoutAnchor& equalTo, CGFloat constant = 0) const;
  std::shared_ptr<NSLayoutConstraint> constraint(const NSLayoutAnchor& greaterThanOrEqualTo, CGFloat constant,
                                                 NSLayoutRelation relation) const;
  // Dimension anchors only: width or height equal to a constant.
  std::shared_ptr<NSLayoutConstraint> constraint(CGFloat equalToConstant) const;
  std::shared_ptr<NSLayoutConstraint> constraint(const NSLayoutAnchor& equalTo, CGFloat multiplier,
                                                 CGFloat constant) const;

 private:
  std::weak_ptr<UIView> view_;
  NSLayoutAttribute attribute_;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_LAYOUT_CONSTRAINT_H_
