/*
 * Implements the view tree: each view owns its subviews through shared pointers and points to its
 * superview weakly, keeping its layer's sublayers in the same order. insertSubview() is the path
 * by which a view enters a parent. It and removeFromSuperview() send didMoveToSuperview, and they
 * start the recursive window notifications when the window changes. Tint colour, trait collection
 * and window are computed on each call by walking up the superview chain. Drawing is lazy:
 * setNeedsDisplay() marks a view and asks its window for a display pass, and displayIfNeeded()
 * draws the marked views while recursing into subviews.
 */
#include "platform/ui/view.h"

#include <algorithm>

#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/internal/appearance.h"
#include "platform/ui/internal/class_name.h"
#include "platform/ui/view_controller.h"
#include "platform/ui/window.h"

namespace platform::ui {

UIView::UIView(CGRect frame) : UIView(frame, std::make_shared<CALayer>()) {}

UIView::UIView(CGRect frame, std::shared_ptr<CALayer> layer) : frame_(frame), layer_(std::move(layer)) {
  layer_->frame = frame;
}

void UIView::setFrame(CGRect frame) {
  frame_ = frame;
  layer_->frame = frame;
  // Frame and layer frame are kept equal, and every frame change marks the view for layout.
  needsLayout_ = true;
}

UIColor UIView::tintColor() const {
  if (tintColor_) return *tintColor_;
  // Walks up until a view has its own tint; a view with no tint and no superview gives systemBlue.
  if (auto parent = superview()) return parent->tintColor();
  return UIColor::systemBlue();
}

// An index past the end is clamped in insertSubview(), so this appends.
void UIView::addSubview(const std::shared_ptr<UIView>& view) { insertSubview(view, subviews_.size() + 1); }

void UIView::insertSubview(const std::shared_ptr<UIView>& view, std::size_t at) {
  dispatch::assertOnMainQueue();
  // Null, the view itself and any ancestor of this view are refused, which keeps the tree free of
  // cycles.
  if (!view || view.get() == this || isDescendant(*view)) return;
  // A copy is taken because `view` may refer to an element of a subviews list that detach()
  // erases.
  auto keep = view;
  // Moving within the same parent only reorders it and skips didMoveToSuperview.
  const bool sameParent = keep->superview().get() == this;
  const auto oldWindow = keep->window();
  keep->detach();
  // The index is clamped after detaching, so for a reorder it counts positions without the view.
  // Example: with 3 subviews, bringing one to the front passes 3, which becomes 2, the last slot.
  at = std::min(at, subviews_.size());
  subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(at), keep);
  keep->superview_ = std::static_pointer_cast<UIView>(shared_from_this());
  layer_->insertSublayer(keep->layer_, at);
  needsLayout_ = true;
  if (!sameParent) keep->didMoveToSuperview();
  // Window notifications run only when the window actually changes.
  if (keep->window() != oldWindow) keep->notifyMovedToWindow();
}

void UIView::bringSubviewToFront(const std::shared_ptr<UIView>& view) {
  if (view && view->superview().get() == this) insertSubview(view, subviews_.size());
}

void UIView::sendSubviewToBack(const std::shared_ptr<UIView>& view) {
  if (view && view->superview().get() == this) insertSubview(view, 0);
}

void UIView::detach() {
  auto parent = superview_.lock();
  superview_.reset();
  if (!parent) return;
  // Both callers hold a strong reference first, since erasing from the parent's list can release
  // the last one.
  std::erase_if(parent->subviews_, [this](const auto& v) { return v.get() == this; });
  layer_->removeFromSuperlayer();
}

void UIView::removeFromSuperview() {
  dispatch::assertOnMainQueue();
  auto parent = superview();
  if (!parent) return;
  auto keep = std::static_pointer_cast<UIView>(shared_from_this());
  auto oldWindow = window();
  // A first responder inside a view that leaves its window resigns.
  if (oldWindow) {
    if (auto responder = std::dynamic_pointer_cast<UIView>(oldWindow->firstResponder())) {
      // Resigning is forced, and it happens before detaching, while the responder is still in the
      // window.
      if (responder->isDescendant(*this)) responder->resign(true);
    }
  }
  // Stack views drop their arranged subviews that leave them (see stack_view.cpp).
  detach();
  didMoveToSuperview();
  if (oldWindow) notifyMovedToWindow();
}

bool UIView::isDescendant(const UIView& of) const {
  // A view counts as a descendant of itself.
  for (const UIView* v = this; v != nullptr; v = v->superview_.lock().get()) {
    if (v == &of) return true;
  }
  return false;
}

std::shared_ptr<UIView> UIView::viewWithTag(int wanted) {
  // Depth-first with this view first, so the first match in subview order wins.
  if (tag == wanted) return std::static_pointer_cast<UIView>(shared_from_this());
  for (const auto& child : subviews_) {
    if (auto found = child->viewWithTag(wanted)) return found;
  }
  return nullptr;
}

std::shared_ptr<UIWindow> UIView::window() const {
  auto parent = superview();
  return parent ? parent->window() : nullptr;
}

bool UIView::isVisibleInTree() const {
  for (const UIView* v = this; v != nullptr; v = v->superview_.lock().get()) {
    // Any ancestor that is hidden or has alpha at or below 0.01 hides the view.
    if (v->hidden_ || v->alpha <= 0.01) return false;
  }
  return true;
}

UITraitCollection UIView::traitCollection() const {
  if (overrideUserInterfaceStyle != UIUserInterfaceStyle::unspecified) return {overrideUserInterfaceStyle};
  // An owning controller's traits come before the superview's.
  if (auto owner = owner_.lock()) return owner->traitCollection();
  if (auto parent = superview()) return parent->traitCollection();
  return {UITraitCollection::deviceUserInterfaceStyle()};
}

NSLayoutAnchor UIView::anchor(NSLayoutAttribute attribute) {
  return {std::static_pointer_cast<UIView>(shared_from_this()), attribute};
}

void UIView::addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
  if (!recognizer) return;
  if (auto old = recognizer->view()) old->removeGestureRecognizer(recognizer);
  gestures_.push_back(recognizer);
  recognizer->view_ = std::static_pointer_cast<UIView>(shared_from_this());
}

void UIView::removeGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
  if (!recognizer || recognizer->view().get() != this) return;
  std::erase(gestures_, recognizer);
  recognizer->view_.reset();
}

bool UIView::endEditing(bool force) {
  dispatch::assertOnMainQueue();
  auto win = window();
  if (!win) return true;
  auto responder = std::dynamic_pointer_cast<UIView>(win->firstResponder());
  if (!responder || !responder->isDescendant(*this)) return true;
  return responder->resign(force);
}

std::shared_ptr<UIResponder> UIView::next() const {
  // An owning controller comes before the superview in the responder chain.
  if (auto owner = owner_.lock()) return owner;
  return superview();
}

void UIView::setNeedsDisplay() {
  needsDisplay_ = true;
  // Outside a window only the flag is set; notifyMovedToWindow() schedules the pass once a window
  // is reached.
  if (auto w = window()) w->scheduleDisplayPass();
}

void UIView::displayIfNeeded() {
  dispatch::assertOnMainQueue();
  if (needsDisplay_) {
    needsDisplay_ = false;
    draw(bounds());
  }
  // Iterates a copy so that a draw adding or removing subviews does not break the loop.
  for (const auto& child : std::vector(subviews_)) child->displayIfNeeded();
}

void UIView::notifyMovedToWindow() {
  if (needsDisplay_) {
    if (auto w = window()) w->scheduleDisplayPass();
  }
  didMoveToWindow();
  AppearanceEngine::followWindow(owner_.lock());
  // Iterates a copy for the same reason, since the callbacks may change the subviews.
  for (const auto& child : std::vector(subviews_)) child->notifyMovedToWindow();
}

std::string UIView::className() const { return internal::className(typeid(*this)); }

}  // namespace platform::ui
