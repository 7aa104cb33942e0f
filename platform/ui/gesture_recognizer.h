// Stand-in for UIGestureRecognizer and UITapGestureRecognizer: target/action records attached to a
// view. Hosts and tests drive them with simulateTap(), a tap at the view's centre that must reach
// the view (hit_testing.h); nothing reads touches.
// Thread contract: main queue only.
#ifndef PLATFORM_UI_GESTURE_RECOGNIZER_H_
#define PLATFORM_UI_GESTURE_RECOGNIZER_H_

#include <functional>
#include <memory>
#include <vector>

namespace platform::ui {

class UIView;

class UIGestureRecognizer {
 public:
  virtual ~UIGestureRecognizer() = default;

  // Adds an action; the target is held weakly, as the platform does.
  template <class T>
  void addTarget(const std::shared_ptr<T>& target, void (T::*action)()) {
    std::weak_ptr<T> weak = target;
    actions_.push_back([weak, action] {
      if (auto t = weak.lock()) (t.get()->*action)();
    });
  }
  void addAction(std::function<void()> action) { actions_.push_back(std::move(action)); }

  bool isEnabled = true;
  bool cancelsTouchesInView = true;
  std::shared_ptr<UIView> view() const { return view_.lock(); }

 protected:
  // Runs the actions when the recognizer is enabled and attached to a view that takes input and is
  // shown; returns whether they ran.
  bool fire();

 private:
  friend class UIView;
  std::weak_ptr<UIView> view_;
  std::vector<std::function<void()>> actions_;
};

class UITapGestureRecognizer : public UIGestureRecognizer {
 public:
  int numberOfTapsRequired = 1;
  // A tap on the view: the recognizer's actions run (see fire()). A tap on a view out of reach is
  // reported as impossible input (hit_testing.h) and runs nothing.
  bool simulateTap();
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_GESTURE_RECOGNIZER_H_
