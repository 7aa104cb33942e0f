// Where a user's finger can land, and what happens to input that no user could make.
//
// A touch lands on the topmost view at a point of the key window: hit-testing runs from the window
// down, skipping views that are hidden, nearly transparent (alpha 0.01 or less) or take no touches,
// together with their subviews, and views whose frame does not contain the point. A control is
// reached when the window is the key window, every view from it up to the window is shown and
// takes touches, no view drawn above it takes the touch at its centre, and no transition runs in
// its window (the phone ignores touches while a screen is animated in or out). The stand-in lays
// out only the relations it resolves (layout_constraint.h), so the control's own chain is not
// clipped by geometry; what lies above it is hit-tested at its centre.
//
// Taps and keystrokes that could not happen (a tap on a control that is not reached, typing into
// a field that is not the first responder) go to the impossible-input handler. The default one
// prints the input and stops the process; test mains install one that fails the running test, and
// hosts one that reports a script error.
//
// Thread contract: main queue only.
#ifndef PLATFORM_UI_HIT_TESTING_H_
#define PLATFORM_UI_HIT_TESTING_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/types.h"

namespace platform::ui {

class UIView;

// The topmost view of `root`'s subtree that takes a touch at `point` (in `root`'s superview's
// coordinates, as `root`'s frame is), or null (hitTest(_:with:)).
std::shared_ptr<UIView> hitTest(const std::shared_ptr<UIView>& root, CGPoint point);

// Why a touch at the centre of `view` would not reach it now (a short text naming what is in the
// way), or nullopt when it would.
std::optional<std::string> touchBlocker(const UIView& view);

// A name for messages: the view's class and, when it has one, its accessibility identifier.
std::string describeForInput(const UIView& view);

using ImpossibleInputHandler = std::function<void(const std::string& message)>;
// Replaces the handler (null restores the default) and returns the previous one.
ImpossibleInputHandler setImpossibleInputHandler(ImpossibleInputHandler handler);
// Hands `message` to the handler.
void reportImpossibleInput(const std::string& message);

// Reports a tap on `view` when touchBlocker() finds it out of reach; returns whether it is reachable.
bool checkTouchReaches(const UIView& view, const char* what = "tap");

}  // namespace platform::ui

#endif  // PLATFORM_UI_HIT_TESTING_H_
