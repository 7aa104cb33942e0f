// Stand-in for UILabel: a text with font, colour, alignment and line count.
// Thread contract: main queue only.
#ifndef PLATFORM_UI_LABEL_H_
#define PLATFORM_UI_LABEL_H_

#include <optional>
#include <string>

#include "platform/ui/font.h"
#include "platform/ui/view.h"

namespace platform::ui {

class UILabel : public UIView {
 public:
  using UIView::UIView;

  std::optional<std::string> text;
  UIFont font = UIFont::systemFont(17);
  UIColor textColor = UIColor::black();
  NSTextAlignment textAlignment = NSTextAlignment::natural;
  // 0 means as many lines as the text needs.
  int numberOfLines = 1;
  bool adjustsFontSizeToFitWidth = false;

  std::string describeDetails() const override;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_LABEL_H_
