/*
 * Implements the controller side of the screen model: lazy loading of the root view, child
 * containment, modal presentation and dismissal, and the appearance state machine that turns
 * will/did requests into the four lifecycle callbacks. AppearanceEngine keeps each controller's
 * `appearance_` moving through disappeared, appearing, appeared and disappearing, and recurses
 * into shownChildren() after the controller itself, so containers hear first. Presentation links
 * live on the outermost container of a screen, which is why the accessors walk parents first.
 * present() and finishDismissal() change the view tree and callbacks at once, then hand
 * completions to the window's transition timer or to a later main-queue task.
 */
#include "platform/ui/view_controller.h"

#include <algorithm>
#include <cstdio>

#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/internal/appearance.h"
#include "platform/ui/internal/class_name.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/nib.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"

namespace platform::ui {

// The early returns make repeat requests no-ops, so a controller already appearing gets no second
// viewWillAppear. Only the appearing branch loads the view; a controller whose view was never
// loaded can still be marked disappearing.
void AppearanceEngine::will(const std::shared_ptr<UIViewController>& c, bool appearing, bool animated) {
  using A = UIViewController::Appearance;
  if (!c) return;
  if (appearing) {
    if (c->appearance_ == A::appearing || c->appearance_ == A::appeared) return;
    c->loadViewIfNeeded();
    c->appearance_ = A::appearing;
    c->viewWillAppear(animated);
  } else {
    if (c->appearance_ == A::disappearing || c->appearance_ == A::disappeared) return;
    c->appearance_ = A::disappearing;
    c->viewWillDisappear(animated);
  }
  for (const auto& child : c->shownChildren()) will(child, appearing, animated);
}

// Advances only from the matching in-between state, so a did() with no preceding will() is
// ignored; for example, did(c, true, …) on a disappeared controller changes nothing.
void AppearanceEngine::did(const std::shared_ptr<UIViewController>& c, bool appearing, bool animated) {
  using A = UIViewController::Appearance;
  if (!c) return;
  if (appearing) {
    if (c->appearance_ != A::appearing) return;
    c->appearance_ = A::appeared;
    c->viewDidAppear(animated);
  } else {
    if (c->appearance_ != A::disappearing) return;
    c->appearance_ = A::disappeared;
    c->viewDidDisappear(animated);
  }
  for (const auto& child : c->shownChildren()) did(child, appearing, animated);
}

// Acts only under a parent that has fully appeared, and only on a child that has fully settled;
// children still appearing or disappearing are left alone. The paired will/did calls are always
// non-animated.
void AppearanceEngine::followWindow(const std::shared_ptr<UIViewController>& c) {
  using A = UIViewController::Appearance;
  auto parent = c ? c->parent() : nullptr;
  if (!parent || parent->appearance_ != A::appeared) return;
  const bool inWindow = c->window() != nullptr;
  if (inWindow && c->appearance_ == A::disappeared) {
    will(c, true, false);
    did(c, true, false);
  } else if (!inWindow && c->appearance_ == A::appeared) {
    will(c, false, false);
    did(c, false, false);
  }
}

void AppearanceEngine::setMovingToParent(UIViewController& c, bool moving) { c.movingToParent_ = moving; }
void AppearanceEngine::setMovingFromParent(UIViewController& c, bool moving) { c.movingFromParent_ = moving; }

UIViewController::UIViewController(std::optional<std::string> nibName, std::shared_ptr<const foundation::Bundle> bundle)
    : nibName_(std::move(nibName)), nibBundle_(std::move(bundle)) {}

UIViewController::~UIViewController() = default;

// `loadingView_` stops re-entry: a loadView() that reads view() gets the still-empty pointer
// instead of recursing. viewDidLoad runs after the flag is cleared and, because `view_` is set by
// then, only once.
const std::shared_ptr<UIView>& UIViewController::view() {
  dispatch::assertOnMainQueue();
  if (!view_ && !loadingView_) {
    loadingView_ = true;
    loadView();
    if (!view_) setView(std::make_shared<UIView>(UIScreen::bounds()));
    loadingView_ = false;
    viewDidLoad();
  }
  return view_;
}

// Clears the old view's weak owner link first, so a replaced view no longer reports this
// controller as its owner.
void UIViewController::setView(std::shared_ptr<UIView> view) {
  if (view_) view_->owner_.reset();
  view_ = std::move(view);
  if (view_) view_->owner_ = std::static_pointer_cast<UIViewController>(shared_from_this());
}

// The first non-null object instantiated from the nib becomes the root view; a nib with none falls
// through to the plain screen-sized view.
void UIViewController::loadView() {
  if (nibName_) {
    for (const auto& object : UINib::named(*nibName_, nibBundle_.get())->instantiate(this)) {
      if (object) {
        setView(object);
        return;
      }
    }
  }
  setView(std::make_shared<UIView>(UIScreen::bounds()));
}

// Null, self, or a child already under this parent are ignored. A child with another parent is
// detached first, which sends it didMove(nullptr) before willMove(self).
void UIViewController::addChild(const std::shared_ptr<UIViewController>& child) {
  dispatch::assertOnMainQueue();
  if (!child || child.get() == this || child->parent().get() == this) return;
  if (child->parent()) child->removeFromParent();
  auto self = std::static_pointer_cast<UIViewController>(shared_from_this());
  child->willMove(self);
  children_.push_back(child);
  child->parent_ = self;
}

// `keep` holds this controller alive while it is erased from the parent's strong `children_` list,
// which might otherwise hold the last reference.
void UIViewController::removeFromParent() {
  dispatch::assertOnMainQueue();
  auto parent = parent_.lock();
  if (!parent) return;
  auto keep = std::static_pointer_cast<UIViewController>(shared_from_this());
  std::erase(parent->children_, keep);
  parent_.reset();
  didMove(nullptr);
}

std::shared_ptr<UINavigationController> UIViewController::navigationController() const {
  for (auto c = parent(); c; c = c->parent()) {
    if (auto nav = std::dynamic_pointer_cast<UINavigationController>(c)) return nav;
  }
  return nullptr;
}

// Empty when this controller's view is not loaded; children whose views are not loaded are
// skipped.
std::vector<std::shared_ptr<UIViewController>> UIViewController::shownChildren() const {
  std::vector<std::shared_ptr<UIViewController>> shown;
  if (!view_) return shown;
  for (const auto& child : children_) {
    if (child->view_ && child->view_->isDescendant(*view_)) shown.push_back(child);
  }
  return shown;
}

std::shared_ptr<UIViewController> UIViewController::outermost() {
  auto c = std::static_pointer_cast<UIViewController>(shared_from_this());
  while (auto p = c->parent()) c = p;
  return c;
}

// Reads the link from the outermost container: a screen inside a navigation controller reports
// what that navigation controller presents.
std::shared_ptr<UIViewController> UIViewController::presentedViewController() const {
  const UIViewController* c = this;
  std::shared_ptr<UIViewController> hold;
  while ((hold = c->parent())) c = hold.get();
  return c->presented_;
}

std::shared_ptr<UIViewController> UIViewController::presentingViewController() const {
  const UIViewController* c = this;
  std::shared_ptr<UIViewController> hold;
  while ((hold = c->parent())) c = hold.get();
  return c->presenting_.lock();
}

bool UIViewController::isBeingPresented() const { return beingPresented_; }
bool UIViewController::isBeingDismissed() const { return beingDismissed_; }

namespace {

bool coversPresenter(UIModalPresentationStyle style) {
  return style == UIModalPresentationStyle::fullScreen || style == UIModalPresentationStyle::currentContext;
}

// Even with `animated` false, the work goes to a later main-queue task, so completions never run
// inside the call that scheduled them.
void runLater(bool animated, std::function<void()> work) {
  if (!work) return;
  dispatch::DispatchQueue::main()->asyncAfter(dispatch::timeInterval(animated ? kTransitionDuration : 0),
                                              [work = std::move(work)] { work(); });
}

}  // namespace

// Each refusal prints and returns without running `completion`.
void UIViewController::present(const std::shared_ptr<UIViewController>& controller, bool animated,
                               std::function<void()> completion) {
  dispatch::assertOnMainQueue();
  if (!controller) return;
  auto host = outermost();
  if (host->presented_) {
    std::printf("Attempt to present %s on %s which is already presenting %s\n", controller->className().c_str(),
                host->className().c_str(), host->presented_->className().c_str());
    return;
  }
  if (controller == host || controller->parent() || controller->presenting_.lock()) {
    std::printf("Attempt to present %s which is already shown elsewhere\n", controller->className().c_str());
    return;
  }
  auto win = host->window();
  if (!win) {
    std::printf("Attempt to present %s on %s whose view is not in the window hierarchy\n",
                controller->className().c_str(), host->className().c_str());
    return;
  }
  host->presented_ = controller;
  controller->presenting_ = host;
  controller->beingPresented_ = true;
  // Only fullScreen and currentContext hide the presenter; automatic and the sheet styles leave it
  // appeared.
  const bool covers = coversPresenter(controller->modalPresentationStyle);
  AppearanceEngine::will(controller, true, animated);
  if (covers) AppearanceEngine::will(host, false, animated);
  // The view is installed between the will and did calls, so viewWillAppear sees it outside the
  // window and viewDidAppear inside it.
  const auto& presentedView = controller->view();
  presentedView->setFrame(win->bounds());
  win->addSubview(presentedView);
  AppearanceEngine::did(controller, true, animated);
  if (covers) AppearanceEngine::did(host, false, animated);
  controller->beingPresented_ = false;
  if (animated) {
    win->beginTransition(kTransitionDuration, std::move(completion));
  } else {
    runLater(false, std::move(completion));
  }
}

// If the outermost container presents something, that is closed; if it was itself presented, it
// closes itself.
void UIViewController::dismiss(bool animated, std::function<void()> completion) {
  dispatch::assertOnMainQueue();
  auto host = outermost();
  std::shared_ptr<UIViewController> target;
  if (host->presented_) {
    target = host->presented_;
  } else if (host->presenting_.lock()) {
    target = host;
  } else {
    return;
  }
  auto win = target->window();
  if (win && win->isTransitioning()) {
    std::printf("Attempt to dismiss from view controller %s while a presentation or dismiss is in progress!\n",
                className().c_str());
    return;
  }
  std::vector<std::shared_ptr<UIViewController>> closing;
  // Collects the target and everything stacked above it: with A presenting B presenting C,
  // dismissing from A yields [B, C].
  for (auto c = target; c; c = c->presented_) closing.push_back(c);
  finishDismissal(std::move(closing), animated, win, std::move(completion));
}

void UIViewController::finishDismissal(std::vector<std::shared_ptr<UIViewController>> closing, bool animated,
                                       const std::shared_ptr<UIWindow>& window, std::function<void()> completion) {
  auto presenter = closing.front()->presenting_.lock();
  // True only when a covering style made the presenter disappear, so non-covering presentations do
  // not re-send it appearance callbacks.
  const bool presenterReturns = presenter && presenter->appearance_ == Appearance::disappeared;
  for (const auto& c : closing) c->beingDismissed_ = true;
  // Reverse order makes the topmost controller (C before B) hear viewWillDisappear first; view
  // removal and did calls keep that order.
  for (auto it = closing.rbegin(); it != closing.rend(); ++it) AppearanceEngine::will(*it, false, animated);
  if (presenterReturns) AppearanceEngine::will(presenter, true, animated);
  for (auto it = closing.rbegin(); it != closing.rend(); ++it) {
    if ((*it)->view_) (*it)->view_->removeFromSuperview();
  }
  for (auto it = closing.rbegin(); it != closing.rend(); ++it) AppearanceEngine::did(*it, false, animated);
  if (presenterReturns) AppearanceEngine::did(presenter, true, animated);
  if (presenter) presenter->presented_.reset();
  std::vector<std::function<void()>> observers;
  std::vector<std::function<void()>> closingNow;
  // Observers are copied out before links are cleared, so each runs once even if it triggers
  // another presentation.
  for (const auto& c : closing) {
    c->presented_.reset();
    c->presenting_.reset();
    c->beingDismissed_ = false;
    for (auto& o : c->dismissObservers_) observers.push_back(o);
    for (auto& o : c->closingObservers_) closingNow.push_back(o);
  }
  // Closing observers run synchronously; dismiss observers are deferred together with the
  // completion and run before it.
  for (const auto& o : closingNow) o();
  auto finished = [observers = std::move(observers), completion = std::move(completion)] {
    for (const auto& o : observers) o();
    if (completion) completion();
  };
  // An animated dismissal with no window still waits the transition duration on the main queue.
  if (animated && window) {
    window->beginTransition(kTransitionDuration, std::move(finished));
  } else {
    runLater(animated, std::move(finished));
  }
}

// With the window gone there is no transition to wait for, so the completion goes to the next
// main-queue turn.
void UIViewControllerTransitionCoordinator::animate(const std::function<void()>& alongside,
                                                    std::function<void()> completion) {
  dispatch::assertOnMainQueue();
  if (alongside) alongside();
  if (!completion) return;
  if (auto win = window_.lock()) {
    win->afterTransitions(std::move(completion));
  } else {
    dispatch::DispatchQueue::main()->async(std::move(completion));
  }
}

// A fresh coordinator each call; it holds the window weakly.
std::shared_ptr<UIViewControllerTransitionCoordinator> UIViewController::transitionCoordinator() const {
  auto win = window();
  if (!win || !win->isTransitioning()) return nullptr;
  return std::make_shared<UIViewControllerTransitionCoordinator>(win);
}

std::shared_ptr<UIWindow> UIViewController::window() const { return view_ ? view_->window() : nullptr; }

// Precedence: own override, then the parent's traits, then the window's, then the device's style.
UITraitCollection UIViewController::traitCollection() const {
  if (overrideStyle_ != UIUserInterfaceStyle::unspecified) return {overrideStyle_};
  if (auto p = parent()) return p->traitCollection();
  if (auto win = window()) return win->traitCollection();
  return {UITraitCollection::deviceUserInterfaceStyle()};
}

// A root view with no superview hands the chain to the presenting controller, looked up through
// the outermost container.
std::shared_ptr<UIResponder> UIViewController::next() const {
  if (view_) {
    if (auto superview = view_->superview()) return superview;
  }
  return presentingViewController();
}

std::string UIViewController::className() const { return internal::className(typeid(*this)); }

}  // namespace platform::ui
