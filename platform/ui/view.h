// Stand-in for UIView: a node of the view tree with geometry, look, layer, constraints and gesture
// recognizers. Views are held by shared_ptr; a view holds its subviews strongly and its superview
// weakly. Adding a view that already has a superview moves it (on top when appended).
// Thread contract: main queue only (checked in debug builds).
#ifndef PLATFORM_UI_VIEW_H_
#define PLATFORM_UI_VIEW_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/animation.h"
#include "platform/ui/color.h"
#include "platform/ui/layer.h"
#include "platform/ui/layout_constraint.h"
#include "platform/ui/responder.h"
#include "platform/ui/trait_collection.h"
#include "platform/ui/types.h"

namespace platform::ui {

class UIGestureRecognizer;
class UIViewController;

class UIView : public UIResponder {
 public:
  UIView() : UIView(CGRect{}) {}
  explicit UIView(CGRect frame);
  // A layer of another class (CAShapeLayer) for views that draw with one.
  UIView(CGRect frame, std::shared_ptr<CALayer> layer);

  // Geometry. bounds() has the frame's size at the origin.
  CGRect frame() const { return frame_; }
  virtual void setFrame(CGRect frame);
  CGRect bounds() const { return {{0, 0}, frame_.size}; }
  CGPoint center() const { return {frame_.midX(), frame_.midY()}; }
  void setCenter(CGPoint c) { setFrame({{c.x - frame_.size.width / 2, c.y - frame_.size.height / 2}, frame_.size}); }
  CGAffineTransform transform = CGAffineTransform::identity();
  unsigned autoresizingMask = autoresizingNone;

  // Look.
  bool isHidden() const { return hidden_; }
  virtual void setHidden(bool hidden) { hidden_ = hidden; }
  CGFloat alpha = 1;
  std::optional<UIColor> backgroundColor;
  bool clipsToBounds = false;
  UIViewContentMode contentMode = UIViewContentMode::scaleToFill;
  // The own tint, else the superview's, else the system blue.
  UIColor tintColor() const;
  void setTintColor(std::optional<UIColor> color) { tintColor_ = color; }
  CALayer& layer() const { return *layer_; }
  const std::shared_ptr<CALayer>& layerPtr() const { return layer_; }
  UISemanticContentAttribute semanticContentAttribute = UISemanticContentAttribute::unspecified;

  // Identity and input.
  std::string accessibilityIdentifier;
  bool isUserInteractionEnabled = true;
  int tag = 0;

  // Hierarchy.
  std::shared_ptr<UIView> superview() const { return superview_.lock(); }
  const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
  void addSubview(const std::shared_ptr<UIView>& view);
  void insertSubview(const std::shared_ptr<UIView>& view, std::size_t at);
  void bringSubviewToFront(const std::shared_ptr<UIView>& view);
  void sendSubviewToBack(const std::shared_ptr<UIView>& view);
  void removeFromSuperview();
  bool isDescendant(const UIView& of) const;
  std::shared_ptr<UIView> viewWithTag(int tag);
  // The window the view is in, or null.
  virtual std::shared_ptr<UIWindow> window() const;
  // True when this view and all its ancestors are shown (not hidden, alpha above 0.01).
  bool isVisibleInTree() const;

  // Traits: the own override, else the owning controller's, else the superview's, else the device's.
  UIUserInterfaceStyle overrideUserInterfaceStyle = UIUserInterfaceStyle::unspecified;
  UITraitCollection traitCollection() const;

  // Auto Layout.
  bool translatesAutoresizingMaskIntoConstraints = true;
  const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints() const { return constraints_; }
  void addConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint) { constraint->setActive(true); }
  void removeConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint) { constraint->setActive(false); }
  NSLayoutAnchor leadingAnchor() { return anchor(NSLayoutAttribute::leading); }
  NSLayoutAnchor trailingAnchor() { return anchor(NSLayoutAttribute::trailing); }
  NSLayoutAnchor leftAnchor() { return anchor(NSLayoutAttribute::left); }
  NSLayoutAnchor rightAnchor() { return anchor(NSLayoutAttribute::right); }
  NSLayoutAnchor topAnchor() { return anchor(NSLayoutAttribute::top); }
  NSLayoutAnchor bottomAnchor() { return anchor(NSLayoutAttribute::bottom); }
  NSLayoutAnchor widthAnchor() { return anchor(NSLayoutAttribute::width); }
  NSLayoutAnchor heightAnchor() { return anchor(NSLayoutAttribute::height); }
  NSLayoutAnchor centerXAnchor() { return anchor(NSLayoutAttribute::centerX); }
  NSLayoutAnchor centerYAnchor() { return anchor(NSLayoutAttribute::centerY); }
  void setNeedsLayout() { needsLayout_ = true; }
  // Resolves the constraints of the subtree into frames, then runs layoutSubviews() top down.
  void layoutIfNeeded();
  virtual void layoutSubviews() {}

  // Drawing. A view draws (draw() with its bounds) in the display pass that follows its entry
  // into a window, and again after setNeedsDisplay(). The window runs the pass as one main-queue
  // task that draws, top down, every view of its tree that needs it. The stand-in paints nothing;
  // subclasses override draw() for the work their look does when it is drawn.
  virtual void draw(CGRect rect) {}
  void setNeedsDisplay();
  bool needsDisplay() const { return needsDisplay_; }
  // Draws now every view of this subtree that needs it (the display pass's work).
  void displayIfNeeded();

  // Gestures.
  void addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
  void removeGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
  const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const { return gestures_; }

  // Resigns the first responder of the view's window when it is this view or inside it; with
  // `force` it resigns even when the responder would refuse. Returns whether none is left inside.
  bool endEditing(bool force);

  std::shared_ptr<UIResponder> next() const override;
  // The controller whose root view this is, or null.
  std::shared_ptr<UIViewController> owningViewController() const { return owner_.lock(); }

  // Animations (animation.h): the block's changes apply at once, the call is recorded, and the
  // completion runs on the main queue once delay + duration have passed on the main clock.
  // UIView.animate(withDuration:delay:options:animations:completion:).
  static void animate(double duration, double delay, unsigned options, const std::function<void()>& animations,
                      AnimationCompletion completion = nullptr);
  static void animate(double duration, const std::function<void()>& animations,
                      AnimationCompletion completion = nullptr) {
    animate(duration, 0, animationOptionsNone, animations, std::move(completion));
  }
  // The spring variant (usingSpringWithDamping:initialSpringVelocity:).
  static void animate(double duration, double delay, double usingSpringWithDamping, double initialSpringVelocity,
                      unsigned options, const std::function<void()>& animations,
                      AnimationCompletion completion = nullptr);
  // UIView.transition(with:duration:options:animations:completion:).
  static void transition(const std::shared_ptr<UIView>& with, double duration, unsigned options,
                         const std::function<void()>& animations, AnimationCompletion completion = nullptr);
  // UIView.transition(from:to:duration:options:completion:): `to` takes `from`'s place in its
  // superview, or, with showHideTransitionViews, `from` is hidden and `to` shown.
  static void transition(const std::shared_ptr<UIView>& from, const std::shared_ptr<UIView>& to, double duration,
                         unsigned options, AnimationCompletion completion = nullptr);

  // Hooks the tree calls after a move.
  virtual void didMoveToSuperview() {}
  virtual void didMoveToWindow() {}

  // Screen description: the class name shown, and the view's own details (texts, titles, state).
  std::string className() const;
  virtual std::string describeDetails() const { return {}; }
  // Lines for what the view draws itself rather than through subviews (a hosted declarative
  // tree), listed below the view's own line before its subviews.
  virtual std::vector<std::string> describeContent() const { return {}; }

  template <class T>
  std::shared_ptr<T> sharedAs() {
    return std::dynamic_pointer_cast<T>(shared_from_this());
  }

 protected:
  std::shared_ptr<UIWindow> responderWindow() const override { return window(); }

 private:
  friend class UIViewController;
  friend class NSLayoutConstraint;
  NSLayoutAnchor anchor(NSLayoutAttribute attribute);
  void detach();
  void notifyMovedToWindow();
  void resolveConstraints();

  CGRect frame_;
  bool hidden_ = false;
  std::optional<UIColor> tintColor_;
  std::shared_ptr<CALayer> layer_;
  std::weak_ptr<UIView> superview_;
  std::vector<std::shared_ptr<UIView>> subviews_;
  std::vector<std::shared_ptr<NSLayoutConstraint>> constraints_;
  std::vector<std::shared_ptr<UIGestureRecognizer>> gestures_;
  std::weak_ptr<UIViewController> owner_;
  bool needsLayout_ = true;
  bool needsDisplay_ = true;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_VIEW_H_
