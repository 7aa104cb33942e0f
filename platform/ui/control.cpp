/*
 * Works out a control's state from its flags, and keeps and runs its target/action entries, each a
 * set of event bits with a callable.
 */
#include "platform/ui/control.h"

#include <algorithm>

#include "platform/dispatch/dispatch_queue.h"

namespace platform::ui {

UIControlState UIControl::state() const {
  // Disabled wins over highlighted, highlighted over selected.
  if (!enabled_) return UIControlState::disabled;
  if (isHighlighted) return UIControlState::highlighted;
  if (isSelected) return UIControlState::selected;
  return UIControlState::normal;
}

void UIControl::removeTarget(const void* target, unsigned events) {
  for (auto& e : entries_) {
    // Only the given bits are cleared, and an entry keeps any others. A null target matches every
    // entry, including addAction closures.
    if (target == nullptr || e.target == target) e.events &= ~events;
  }
  std::erase_if(entries_, [](const Entry& e) { return e.events == 0; });
}

void UIControl::sendActions(unsigned events) {
  dispatch::assertOnMainQueue();
  // The control is kept alive in case an action releases it; the control must already be owned by
  // a shared_ptr.
  auto keep = shared_from_this();
  std::vector<std::function<void(UIControl&)>> runs;
  for (const auto& e : entries_) {
    // The matching actions are copied first, so an action that adds or removes entries does not
    // disturb the loop. Entries added meanwhile do not run this time.
    if (e.events & events) runs.push_back(e.run);
  }
  for (const auto& run : runs) run(*this);
}

std::size_t UIControl::actionCount(unsigned events) const {
  // Counts entries rather than events, so an entry with two matching bits counts once. Entries
  // whose target is gone are still counted.
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [events](const Entry& e) { return (e.events & events) != 0; }));
}

}  // namespace platform::ui
