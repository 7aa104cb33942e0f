// Stand-in for UIResponder: the next-responder chain and first-responder status.
//
// Each window tracks one first responder. A responder becomes first responder only when it can
// (canBecomeFirstResponder) and lives in a window; the previous first responder of that window
// resigns first and may refuse (canResignFirstResponder) unless editing is ended by force.
// Thread contract: main queue only, like every UI object (checked in debug builds).
#ifndef PLATFORM_UI_RESPONDER_H_
#define PLATFORM_UI_RESPONDER_H_

#include <memory>

namespace platform::ui {

class UIWindow;

class UIResponder : public std::enable_shared_from_this<UIResponder> {
 public:
  UIResponder();
  virtual ~UIResponder() = default;
  UIResponder(const UIResponder&) = delete;
  UIResponder& operator=(const UIResponder&) = delete;

  // The next responder in the chain: a view's controller (for its root view) or superview, a
  // controller's parent view or presenter, nothing after the window.
  virtual std::shared_ptr<UIResponder> next() const { return nullptr; }

  virtual bool canBecomeFirstResponder() const { return false; }
  virtual bool canResignFirstResponder() const { return true; }
  bool becomeFirstResponder();
  bool resignFirstResponder() { return resign(false); }
  bool isFirstResponder() const;

 protected:
  // The window whose first responder this responder would be (null when it is in none).
  virtual std::shared_ptr<UIWindow> responderWindow() const { return nullptr; }
  // Hooks run after the status changed. `handingOver` is true when another responder of the same
  // window takes over at once (text inputs keep the keyboard up then).
  virtual void didBecomeFirstResponder() {}
  virtual void didResignFirstResponder(bool handingOver) {}
  // Resigns; with `force` even when canResignFirstResponder() refuses.
  bool resign(bool force, bool handingOver = false);
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_RESPONDER_H_
