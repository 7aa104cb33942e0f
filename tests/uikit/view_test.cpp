/*
 * Tests UIView's tree and layout rules. It covers subview order and moves between parents, the
 * weak superview link and inherited tint, and constraint solving for edges, centres and sizes. It
 * also covers leading and trailing under a forced right-to-left direction, UIStackView's arranged
 * list, and how layers record their animations. Frames are checked only after layoutIfNeeded,
 * which is where the constraints get resolved.
 */
#include "platform/ui/view.h"

#include <gtest/gtest.h>

#include "platform/ui/layout_constraint.h"
#include "platform/ui/stack_view.h"
#include "uikit/uikit_test_support.h"

namespace platform::ui::testing {
namespace {

using ViewTest = UIKitTest;

TEST_F(ViewTest, SubviewsKeepOrderAndReAddingMovesToTheTop) {
  auto parent = std::make_shared<UIView>();
  auto a = std::make_shared<UIView>();
  auto b = std::make_shared<UIView>();
  parent->addSubview(a);
  parent->addSubview(b);
  // Re-adding a present subview moves it to the end, and its layer moves to the end of the
  // sublayers with it.
  parent->addSubview(a);
  EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<UIView>>{b, a}));
  EXPECT_EQ(parent->layer().sublayers().back(), a->layerPtr());
  parent->sendSubviewToBack(a);
  EXPECT_EQ(parent->subviews().front(), a);

  auto other = std::make_shared<UIView>();
  // Adding a to another parent also removes it from parent.
  other->addSubview(a);
  EXPECT_EQ(a->superview(), other);
  EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<UIView>>{b}));
  a->removeFromSuperview();
  EXPECT_EQ(a->superview(), nullptr);
  EXPECT_TRUE(other->subviews().empty());

  // A view cannot become its own ancestor.
  b->addSubview(parent);
  // b is parent's child, so adding parent under b is refused and parent keeps no superview.
  EXPECT_EQ(parent->superview(), nullptr);
}

TEST_F(ViewTest, SuperviewIsWeakAndTintIsInherited) {
  auto child = std::make_shared<UIView>();
  {
    auto parent = std::make_shared<UIView>();
    parent->setTintColor(UIColor::black());
    parent->addSubview(child);
    EXPECT_EQ(child->tintColor(), UIColor::black());
  }
  // parent died at the end of the block, so the weak link is empty and tint falls back to
  // systemBlue.
  EXPECT_EQ(child->superview(), nullptr);
  EXPECT_EQ(child->tintColor(), UIColor::systemBlue());
}

TEST_F(ViewTest, ConstraintsResolveEdgesCentresAndSizes) {
  auto parent = std::make_shared<UIView>(CGRect{0, 0, 300, 600});
  auto pinned = std::make_shared<UIView>();
  auto centred = std::make_shared<UIView>();
  auto below = std::make_shared<UIView>();
  for (auto& v : {pinned, centred, below}) {
    parent->addSubview(v);
    v->translatesAutoresizingMaskIntoConstraints = false;
  }
  // This reads parent.bottom = pinned.bottom + 20, which puts pinned's bottom at 580. It is kept
  // in a variable so the test can change and deactivate it later.
  auto bottom = parent->bottomAnchor().constraint(pinned->bottomAnchor(), 20);
  NSLayoutConstraint::activate({
      pinned->leadingAnchor().constraint(parent->leadingAnchor(), 10),
      pinned->trailingAnchor().constraint(parent->trailingAnchor(), -10),
      pinned->topAnchor().constraint(parent->topAnchor(), 5),
      bottom,
      centred->centerXAnchor().constraint(parent->centerXAnchor()),
      centred->centerYAnchor().constraint(parent->centerYAnchor()),
      centred->widthAnchor().constraint(100.0),
      centred->heightAnchor().constraint(40.0),
      below->topAnchor().constraint(centred->bottomAnchor(), 8),
      below->leadingAnchor().constraint(centred->leadingAnchor()),
      below->widthAnchor().constraint(centred->widthAnchor(), 0.5, 0),
      below->heightAnchor().constraint(10.0),
  });
  parent->layoutIfNeeded();
  // x is 10 and the width is 300 - 10 - 10 = 280. y is 5 and the bottom is 600 - 20 = 580, so the
  // height is 575.
  EXPECT_EQ(pinned->frame(), (CGRect{10, 5, 280, 575}));
  // Centred in parent: x = (300 - 100) / 2 = 100 and y = (600 - 40) / 2 = 280.
  EXPECT_EQ(centred->frame(), (CGRect{100, 280, 100, 40}));
  // y = 280 + 40 + 8 = 328, x follows centred's leading edge at 100, and the width is 0.5 × 100 =
  // 50.
  EXPECT_EQ(below->frame(), (CGRect{100, 328, 50, 10}));

  // With a constant of 300, pinned's bottom moves to 300, so its height is 300 - 5 = 295.
  bottom->setConstant(300);
  parent->layoutIfNeeded();
  EXPECT_EQ(pinned->frame().height(), 295);
  // Deactivating removes the constraint from parent's list.
  bottom->setActive(false);
  EXPECT_TRUE(std::find(parent->constraints().begin(), parent->constraints().end(), bottom) ==
              parent->constraints().end());
}

TEST_F(ViewTest, LeadingAndTrailingFollowTheForcedDirection) {
  auto parent = std::make_shared<UIView>(CGRect{0, 0, 300, 100});
  auto child = std::make_shared<UIView>();
  parent->addSubview(child);
  child->translatesAutoresizingMaskIntoConstraints = false;
  NSLayoutConstraint::activate({child->leadingAnchor().constraint(parent->leadingAnchor(), 20),
                                child->trailingAnchor().constraint(parent->trailingAnchor(), -10)});
  parent->layoutIfNeeded();
  EXPECT_EQ(child->frame().minX(), 20);
  EXPECT_EQ(child->frame().width(), 270);
  // Right to left, leading is the right edge, so the right is 300 - 20 = 280 and the left is 0 +
  // 10 = 10.
  parent->semanticContentAttribute = UISemanticContentAttribute::forceRightToLeft;
  parent->layoutIfNeeded();
  EXPECT_EQ(child->frame().minX(), 10);
  EXPECT_EQ(child->frame().width(), 270);
}

TEST_F(ViewTest, StackViewArrangesAndForgetsViewsThatLeave) {
  auto a = std::make_shared<UIView>();
  auto b = std::make_shared<UIView>();
  auto stack = UIStackView::make({a, b});
  EXPECT_EQ(stack->arrangedSubviews(), (std::vector<std::shared_ptr<UIView>>{a, b}));
  EXPECT_EQ(a->superview(), stack);
  // a leaves the arranged list but stays a subview of the stack.
  stack->removeArrangedSubview(a);
  EXPECT_EQ(stack->arrangedSubviews(), (std::vector<std::shared_ptr<UIView>>{b}));
  EXPECT_EQ(a->superview(), stack);
  // Leaving the stack as a subview also drops b from the arranged list.
  b->removeFromSuperview();
  EXPECT_TRUE(stack->arrangedSubviews().empty());
  // Inserting b and then a at index 0 gives a, b, and a is arranged again even though it is
  // already a subview.
  stack->insertArrangedSubview(b, 0);
  stack->insertArrangedSubview(a, 0);
  EXPECT_EQ(stack->arrangedSubviews(), (std::vector<std::shared_ptr<UIView>>{a, b}));
}

TEST_F(ViewTest, ShapeLayerAndLayerAnimationsAreRecorded) {
  auto shape = std::make_shared<CAShapeLayer>();
  shape->path = UIBezierPath::arcCenter({50, 50}, 40, 0, 6.28, true);
  shape->strokeEnd = 0.25;
  // Animations are kept under their keys in the order they were added, and animation() answers a
  // variant that get_if narrows to the basic kind.
  shape->add(CABasicAnimation{.keyPath = "strokeEnd", .fromValue = 0, .toValue = 1, .duration = 60}, "countdown");
  shape->add(CAKeyframeAnimation{.keyPath = "transform.translation.x", .values = {-10, 10, 0}}, "shake");
  auto view = std::make_shared<UIView>();
  view->layer().addSublayer(shape);
  EXPECT_EQ(shape->superlayer(), view->layerPtr());
  EXPECT_EQ(shape->animationKeys(), (std::vector<std::string>{"countdown", "shake"}));
  const auto* countdown = std::get_if<CABasicAnimation>(shape->animation("countdown"));
  ASSERT_NE(countdown, nullptr);
  EXPECT_EQ(countdown->duration, 60);
  // The path records the arc from arcCenter as its first element.
  EXPECT_EQ(shape->path->elements().front().kind, PathElement::Kind::arc);
}

}  // namespace
}  // namespace platform::ui::testing
