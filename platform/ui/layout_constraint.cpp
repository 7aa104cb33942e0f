/*
 * Builds constraint records from anchors, installs active ones on their first item, and at layout
 * time turns equality constraints into frames. layoutIfNeeded asks each child to
 * resolveConstraints. That gathers the child's own constraints plus the superview's constraints
 * naming the child as second item, turns each into a fixed value on the horizontal or vertical
 * Axis, and solves each axis for origin and length. Values are read only from the superview's
 * bounds or a sibling's frame. Leading and trailing are mapped to left or right by the nearest
 * forced writing direction.
 */
#include "platform/ui/layout_constraint.h"

#include <algorithm>
#include <optional>

#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/view.h"

namespace platform::ui {

NSLayoutConstraint::NSLayoutConstraint(const std::shared_ptr<UIView>& item, NSLayoutAttribute attribute,
                                       NSLayoutRelation relatedBy, const std::shared_ptr<UIView>& toItem,
                                       NSLayoutAttribute toAttribute, CGFloat multiplier, CGFloat constant)
    : firstItem_(item),
      firstAttribute_(attribute),
      relation_(relatedBy),
      secondItem_(toItem),
      secondAttribute_(toAttribute),
      multiplier_(multiplier),
      constant_(constant) {}

// The early return makes repeated activation a no-op, so an item never holds the same constraint
// twice. shared_from_this needs the constraint owned by a shared_ptr, which the anchor factories
// provide through make_shared.
void NSLayoutConstraint::setActive(bool active) {
  dispatch::assertOnMainQueue();
  auto item = firstItem();
  if (!item || active == active_) return;
  active_ = active;
  if (active) {
    item->constraints_.push_back(shared_from_this());
  } else {
    std::erase_if(item->constraints_, [this](const auto& c) { return c.get() == this; });
  }
  item->setNeedsLayout();
}

void NSLayoutConstraint::activate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
  for (const auto& c : constraints) c->setActive(true);
}

void NSLayoutConstraint::deactivate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
  for (const auto& c : constraints) c->setActive(false);
}

// Every anchor factory locks its views at creation; a view already gone becomes a null first item,
// which setActive then refuses.
std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraint(const NSLayoutAnchor& equalTo, CGFloat constant) const {
  return constraint(equalTo, constant, NSLayoutRelation::equal);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraint(const NSLayoutAnchor& other, CGFloat constant,
                                                               NSLayoutRelation relation) const {
  return std::make_shared<NSLayoutConstraint>(view_.lock(), attribute_, relation, other.view_.lock(), other.attribute_,
                                              1, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraint(CGFloat equalToConstant) const {
  return std::make_shared<NSLayoutConstraint>(view_.lock(), attribute_, NSLayoutRelation::equal, nullptr,
                                              NSLayoutAttribute::notAnAttribute, 1, equalToConstant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraint(const NSLayoutAnchor& equalTo, CGFloat multiplier,
                                                               CGFloat constant) const {
  return std::make_shared<NSLayoutConstraint>(view_.lock(), attribute_, NSLayoutRelation::equal, equalTo.view_.lock(),
                                              equalTo.attribute_, multiplier, constant);
}

namespace {

// Picks the Axis a constraint fixes; top, bottom, height and centerY fall through to the vertical
// one.
bool horizontal(NSLayoutAttribute a) {
  using A = NSLayoutAttribute;
  return a == A::left || a == A::right || a == A::leading || a == A::trailing || a == A::width || a == A::centerX;
}

// Whether leading means the right edge for `view`: the nearest forced direction up its tree.
bool isRightToLeft(const UIView& view) {
  // hold keeps each superview alive while current points into it.
  const UIView* current = &view;
  std::shared_ptr<UIView> hold;
  while (current != nullptr) {
    if (current->semanticContentAttribute == UISemanticContentAttribute::forceRightToLeft) return true;
    if (current->semanticContentAttribute == UISemanticContentAttribute::forceLeftToRight) return false;
    hold = current->superview();
    current = hold.get();
  }
  // With no forced direction anywhere up the tree, the view counts as left to right.
  return false;
}

// Leading and trailing as the left or right edge for `view`.
NSLayoutAttribute physical(NSLayoutAttribute attribute, const UIView& view) {
  using A = NSLayoutAttribute;
  if (attribute != A::leading && attribute != A::trailing) return attribute;
  const bool rtl = isRightToLeft(view);
  if (attribute == A::leading) return rtl ? A::right : A::left;
  return rtl ? A::left : A::right;
}

// The value of `attribute` of `view` in the coordinates of `space` (the superview being laid out):
// the superview's own bounds, or a sibling's frame.
std::optional<CGFloat> valueOf(const UIView& view, NSLayoutAttribute attribute, const UIView& space) {
  CGRect r;
  // The superview's bounds and a sibling's frame share the superview's coordinate space. Any other
  // view, such as a grandchild or a cousin, gives no value, and the constraint is skipped.
  if (&view == &space) {
    r = space.bounds();
  } else if (view.superview().get() == &space) {
    r = view.frame();
  } else {
    return std::nullopt;
  }
  using A = NSLayoutAttribute;
  switch (physical(attribute, view)) {
    case A::left:
    // physical has already mapped leading and trailing to left or right, so these labels only
    // complete the switch.
    case A::leading:
      return r.minX();
    case A::right:
    case A::trailing:
      return r.maxX();
    case A::top:
      return r.minY();
    case A::bottom:
      return r.maxY();
    case A::width:
      return r.width();
    case A::height:
      return r.height();
    case A::centerX:
      return r.midX();
    case A::centerY:
      return r.midY();
    case A::notAnAttribute:
      return std::nullopt;
  }
  return std::nullopt;
}

// The four values of one axis that constraints may fix: start edge, end edge, centre, length.
struct Axis {
  std::optional<CGFloat> start, end, centre, length;
};

// A later constraint on the same slot overwrites an earlier one, so the order resolveConstraints
// applies them in decides which wins.
void fix(Axis& axis, NSLayoutAttribute attribute, CGFloat value) {
  using A = NSLayoutAttribute;
  switch (attribute) {
    case A::left:
    case A::leading:
    case A::top:
      axis.start = value;
      break;
    case A::right:
    case A::trailing:
    case A::bottom:
      axis.end = value;
      break;
    case A::centerX:
    case A::centerY:
      axis.centre = value;
      break;
    case A::width:
    case A::height:
      axis.length = value;
      break;
    case A::notAnAttribute:
      break;
  }
}

// Solves one axis; `origin` and `length` keep their values where the constraints leave them open.
void solve(const Axis& a, CGFloat& origin, CGFloat& length) {
  // Length is settled first so the origin can use it. Start 20 and centre 70 give length
  // 2·(70−20)=100 and origin 20. End 300 alone keeps the current width, say 50, and gives origin
  // 250.
  if (a.length)
    length = *a.length;
  else if (a.start && a.end)
    length = *a.end - *a.start;
  else if (a.start && a.centre)
    length = 2 * (*a.centre - *a.start);
  else if (a.end && a.centre)
    length = 2 * (*a.end - *a.centre);
  // Start wins the origin over end and centre. When start, end and length are all fixed and
  // disagree, the end is the one not honoured.
  if (a.start)
    origin = *a.start;
  else if (a.end)
    origin = *a.end - length;
  else if (a.centre)
    origin = *a.centre - length / 2;
}

}  // namespace

// Views laid out by autoresizing, and views with no superview, keep their frame.
void UIView::resolveConstraints() {
  auto parent = superview();
  if (!parent || translatesAutoresizingMaskIntoConstraints) return;
  Axis x, y;
  // Non-equal relations stay recorded but are never solved here.
  auto apply = [&](const NSLayoutConstraint& c, bool mine) {
    if (c.relation() != NSLayoutRelation::equal) return;
    auto first = c.firstItem();
    auto second = c.secondItem();
    // Only `mine` constraints (first item = this view) and the inverted ones from the superview.
    // Leading and trailing constants point from leading to trailing, so they flip right to left.
    auto sign = [&](NSLayoutAttribute a) {
      const bool directional = a == NSLayoutAttribute::leading || a == NSLayoutAttribute::trailing;
      return directional && isRightToLeft(*this) ? -1.0 : 1.0;
    };
    if (mine) {
      // Example: leading 16 to the superview's leading, right to left, with bounds 375 wide. The
      // leading maps to the right edge, giving −16 + 375·1 = 359 as the right edge.
      CGFloat value = sign(c.firstAttribute()) * c.constant();
      if (second) {
        auto other = valueOf(*second, c.secondAttribute(), *parent);
        if (!other) return;
        value += *other * c.multiplier();
      }
      fix(horizontal(c.firstAttribute()) ? x : y, physical(c.firstAttribute(), *this), value);
    } else if (first && second.get() == this && c.multiplier() != 0) {
      auto other = valueOf(*first, c.firstAttribute(), *parent);
      if (!other) return;
      fix(horizontal(c.secondAttribute()) ? x : y, physical(c.secondAttribute(), *this),
          (*other - sign(c.secondAttribute()) * c.constant()) / c.multiplier());
    }
  };
  // Own constraints are applied first, so a superview-held constraint on the same slot overrides
  // them.
  for (const auto& c : constraints_) apply(*c, true);
  for (const auto& c : parent->constraints_) apply(*c, false);
  CGRect r = frame_;
  solve(x, r.origin.x, r.size.width);
  solve(y, r.origin.y, r.size.height);
  // setFrame is called only when the solved frame differs from the current one.
  if (r != frame_) setFrame(r);
}

void UIView::layoutIfNeeded() {
  dispatch::assertOnMainQueue();
  // Iterates over a copy of subviews_, so callbacks that add or remove subviews do not disturb the
  // loop. Children are placed before layoutSubviews runs, and each child then lays out its own
  // subviews in turn.
  for (const auto& child : std::vector(subviews_)) child->resolveConstraints();
  layoutSubviews();
  needsLayout_ = false;
  for (const auto& child : std::vector(subviews_)) child->layoutIfNeeded();
}

}  // namespace platform::ui
