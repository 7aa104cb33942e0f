// Stand-in for UIControl: enabled/selected state and target/action per control event.
// Targets are held weakly, as the platform does; an action whose target is gone does nothing.
// Thread contract: main queue only.
#ifndef PLATFORM_UI_CONTROL_H_
#define PLATFORM_UI_CONTROL_H_

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/ui/touch.h"
#include "platform/ui/view.h"

namespace platform::ui {

// UIControl.Event as bits; combine with |.
enum UIControlEvents : unsigned {
  touchDown = 1u << 0,
  touchUpInside = 1u << 6,
  valueChanged = 1u << 12,
  editingDidBegin = 1u << 16,
  editingChanged = 1u << 17,
  editingDidEnd = 1u << 18,
  editingDidEndOnExit = 1u << 19,
};

enum class UIControlState { normal, highlighted, disabled, selected };

class UIControl : public UIView {
 public:
  using UIView::UIView;

  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isSelected = false;
  bool isHighlighted = false;
  UIControlState state() const;

  // addTarget(_:action:for:) with an action taking nothing or the sending control.
  template <class T, class Method>
  void addTarget(const std::shared_ptr<T>& target, Method action, unsigned events) {
    std::weak_ptr<T> weak = target;
    addEntry(events, target.get(), [weak, action](UIControl& sender) {
      auto t = weak.lock();
      if (!t) return;
      if constexpr (std::is_invocable_v<Method, T*, UIControl&>) {
        (t.get()->*action)(sender);
      } else {
        (t.get()->*action)();
      }
    });
  }
  // addAction(_:for:): a closure held strongly.
  void addAction(std::function<void(UIControl&)> action, unsigned events) {
    addEntry(events, nullptr, std::move(action));
  }
  // Removes the actions of `target` (every action when null) for `events`.
  void removeTarget(const void* target, unsigned events);
  // Tracking hooks of a touch on the control (beginTracking(_:with:), endTracking(_:with:)).
  // A tap runs begin, then end, then the control's actions; a begin that answers false
  // stops the tap before any action is sent.
  virtual bool beginTracking(const UITouch& touch, const UIEvent* event) { return true; }
  virtual void endTracking(const UITouch* touch, const UIEvent* event) {}

  // Runs the actions registered for any of `events`, in the order they were added.
  void sendActions(unsigned events);
  std::size_t actionCount(unsigned events) const;

 private:
  struct Entry {
    unsigned events;
    const void* target;
    std::function<void(UIControl&)> run;
  };
  void addEntry(unsigned events, const void* target, std::function<void(UIControl&)> run) {
    entries_.push_back({events, target, std::move(run)});
  }
  bool enabled_ = true;
  std::vector<Entry> entries_;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_CONTROL_H_
