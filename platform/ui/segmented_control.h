// Stand-in for UISegmentedControl: a row of titled segments with one selected segment (or none),
// per-state title attributes, the selected segment's tint and the divider image. A segment is
// chosen by a user's tap (tapSegment), which selects it and sends valueChanged; setting the
// selection in code sends nothing, as on the phone.
// Thread contract: main queue only.
#ifndef PLATFORM_UI_SEGMENTED_CONTROL_H_
#define PLATFORM_UI_SEGMENTED_CONTROL_H_

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/font.h"
#include "platform/ui/types.h"

namespace platform::ui {

// The title text attributes the control reads (foreground colour and font).
struct UISegmentTitleAttributes {
  std::optional<UIColor> foregroundColor;
  std::optional<UIFont> font;
};

class UISegmentedControl : public UIControl {
 public:
  static constexpr int noSegment = -1;

  explicit UISegmentedControl(CGRect frame = {}) : UIControl(frame) {}

  std::size_t numberOfSegments() const { return segments_.size(); }
  // insertSegment(withTitle:at:animated:): an index past the end appends. Animation is not drawn.
  void insertSegment(std::string title, std::size_t at, bool animated);
  // Removes every segment; the selection becomes noSegment.
  void removeAllSegments();
  std::optional<std::string> titleForSegment(std::size_t index) const;
  void setTitle(std::string title, std::size_t forSegment);
  // An index that names no segment (negative or past the end) leaves no segment selected.
  int selectedSegmentIndex() const { return selected_; }
  void setSelectedSegmentIndex(int index);
  // setEnabled(_:forSegmentAt:); every segment starts enabled.
  void setEnabled(bool enabled, std::size_t forSegment);
  using UIControl::setEnabled;
  bool isEnabledForSegment(std::size_t index) const;

  void setTitleTextAttributes(UISegmentTitleAttributes attributes, UIControlState state) {
    titleAttributes_[state] = std::move(attributes);
  }
  // The attributes of `state`, else none.
  std::optional<UISegmentTitleAttributes> titleTextAttributes(UIControlState state) const;
  std::optional<UIColor> selectedSegmentTintColor;
  // setDividerImage(_:forLeftSegmentState:rightSegmentState:barMetrics: default).
  void setDividerImage(UIImagePtr image, UIControlState leftSegmentState, UIControlState rightSegmentState);
  UIImagePtr dividerImage(UIControlState leftSegmentState, UIControlState rightSegmentState) const;

  // A user's tap on segment `index`: a control out of reach is reported as impossible input; a
  // disabled control or segment, or an index past the end, takes the tap and does nothing.
  // Otherwise selects the segment and sends valueChanged. Returns whether the value changed.
  bool tapSegment(std::size_t index);

  // The segments' titles, the selected one in brackets, and "disabled" when the control is.
  std::string describeDetails() const override;

 private:
  struct Segment {
    std::string title;
    bool enabled = true;
  };
  std::vector<Segment> segments_;
  int selected_ = noSegment;
  std::map<UIControlState, UISegmentTitleAttributes> titleAttributes_;
  std::map<std::pair<UIControlState, UIControlState>, UIImagePtr> dividers_;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_SEGMENTED_CONTROL_H_
