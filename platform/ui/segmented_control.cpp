/*
 * Keeps the segments as a vector of title and enabled flag, with the selection as an index into
 * it. Inserting shifts that index, and clearing or setting an out-of-range index resets it to
 * noSegment; only tapSegment sends an action. Title attributes and dividers are plain maps keyed
 * by control state.
 */
#include "platform/ui/segmented_control.h"

#include "platform/dispatch/dispatch_queue.h"
#include "platform/ui/hit_testing.h"

namespace platform::ui {

void UISegmentedControl::insertSegment(std::string title, std::size_t at, bool) {
  at = std::min(at, segments_.size());
  segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(at), Segment{std::move(title)});
  // The selected segment keeps its selection when a segment is inserted before it.
  if (selected_ != noSegment && static_cast<std::size_t>(selected_) >= at) ++selected_;
}

void UISegmentedControl::removeAllSegments() {
  segments_.clear();
  selected_ = noSegment;
}

std::optional<std::string> UISegmentedControl::titleForSegment(std::size_t index) const {
  if (index >= segments_.size()) return std::nullopt;
  return segments_[index].title;
}

void UISegmentedControl::setTitle(std::string title, std::size_t forSegment) {
  if (forSegment < segments_.size()) segments_[forSegment].title = std::move(title);
}

void UISegmentedControl::setSelectedSegmentIndex(int index) {
  // Any value outside 0 to count minus 1, such as 7 with three segments, becomes noSegment.
  selected_ = index >= 0 && static_cast<std::size_t>(index) < segments_.size() ? index : noSegment;
}

void UISegmentedControl::setEnabled(bool enabled, std::size_t forSegment) {
  if (forSegment < segments_.size()) segments_[forSegment].enabled = enabled;
}

bool UISegmentedControl::isEnabledForSegment(std::size_t index) const {
  return index < segments_.size() && segments_[index].enabled;
}

std::optional<UISegmentTitleAttributes> UISegmentedControl::titleTextAttributes(UIControlState state) const {
  auto it = titleAttributes_.find(state);
  if (it == titleAttributes_.end()) return std::nullopt;
  return it->second;
}

void UISegmentedControl::setDividerImage(UIImagePtr image, UIControlState leftSegmentState,
                                         UIControlState rightSegmentState) {
  dividers_[{leftSegmentState, rightSegmentState}] = std::move(image);
}

UIImagePtr UISegmentedControl::dividerImage(UIControlState leftSegmentState, UIControlState rightSegmentState) const {
  auto it = dividers_.find({leftSegmentState, rightSegmentState});
  return it == dividers_.end() ? nullptr : it->second;
}

bool UISegmentedControl::tapSegment(std::size_t index) {
  dispatch::assertOnMainQueue();
  if (!checkTouchReaches(*this)) return false;
  // isEnabledForSegment also rejects an index past the end, so the cast below always names a real
  // segment.
  if (!isEnabled() || !isEnabledForSegment(index)) return false;
  selected_ = static_cast<int>(index);
  sendActions(valueChanged);
  return true;
}

std::string UISegmentedControl::describeDetails() const {
  std::string details;
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    if (!details.empty()) details += ' ';
    const std::string title = "\"" + segments_[i].title + "\"";
    // For segments A and B with B selected, this yields "A" ["B"].
    details += static_cast<int>(i) == selected_ ? "[" + title + "]" : title;
  }
  if (details.empty()) details = "no segments";
  // A disabled control with no segments is described as no segments disabled.
  return details + (isEnabled() ? "" : " disabled");
}

}  // namespace platform::ui
