// Stand-in for NSAttributedString, as far as the screens use one: a text with one run of
// attributes for the whole string (a foreground colour and a font, each optional).
// A value type.
#ifndef PLATFORM_UI_ATTRIBUTED_STRING_H_
#define PLATFORM_UI_ATTRIBUTED_STRING_H_

#include <optional>
#include <string>

#include "platform/ui/color.h"
#include "platform/ui/font.h"

namespace platform::ui {

struct NSAttributedString {
  std::string string;
  // NSAttributedString.Key.foregroundColor and .font.
  std::optional<UIColor> foregroundColor;
  std::optional<UIFont> font;

  friend bool operator==(const NSAttributedString&, const NSAttributedString&) = default;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_ATTRIBUTED_STRING_H_
