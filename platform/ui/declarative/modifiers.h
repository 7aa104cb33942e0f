// The modifiers of the declarative toolkit, recorded on a node as values in the order they were
// applied (the last one wraps all the others), so that tests and the host can read them back.
// Thread contract: plain values, safe to copy between threads; closures run on the main queue.
#ifndef PLATFORM_UI_DECLARATIVE_MODIFIERS_H_
#define PLATFORM_UI_DECLARATIVE_MODIFIERS_H_

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/toolkit_color.h"
#include "platform/ui/types.h"

namespace platform::ui::declarative {

struct Node;

// Edge sets of padding: `Edge::vertical`, `Edge::top | Edge::leading`.
struct Edge {
  enum Set : unsigned {
    top = 1u << 0,
    leading = 1u << 1,
    bottom = 1u << 2,
    trailing = 1u << 3,
    horizontal = leading | trailing,
    vertical = top | bottom,
    all = horizontal | vertical,
  };
};

enum class LayoutDirection { leftToRight, rightToLeft };
enum class ColorScheme { light, dark };
enum class TextAlignment { leading, center, trailing };
// Page dots of a paged tab view: automatic shows them when there is more than one page.
enum class PageIndexDisplayMode { automatic, always, never };
enum class RoundedCornerStyle { circular, continuous };

// Insets on `edges` (Edge bits); leading and trailing follow the layout direction.
struct Padding {
  unsigned edges = Edge::all;
  CGFloat length = 0;
};

// A flexible frame: the content's size clamped to the bounds given; an infinite maximum lets the
// frame take all the space offered. The content is centred in it. Each bound may be left out.
struct Frame {
  std::optional<CGFloat> minWidth = std::nullopt;
  std::optional<CGFloat> maxWidth = std::nullopt;
  std::optional<CGFloat> minHeight = std::nullopt;
  std::optional<CGFloat> maxHeight = std::nullopt;
};

struct ForegroundColor {
  toolkit::Color color;
};

// `.custom(name, size:)`: a named font that follows the system text size.
struct Font {
  std::string name;
  CGFloat size = 17;
  // The named font, or the toolkit's default font of the same size when the name is unknown.
  UIFont resolved() const { return UIFont::named(name, size).value_or(UIFont::systemFont(size)); }
};

struct Opacity {
  double value = 1;
};

// `.environment(\.layoutDirection, …)`: applies to the node and everything inside it.
struct EnvironmentLayoutDirection {
  LayoutDirection direction = LayoutDirection::leftToRight;
};

// Every safe-area region on every edge.
struct IgnoresSafeArea {};

// `.clipShape(RoundedRectangle(cornerRadius:style:))`; clips only, fills nothing.
struct ClipShape {
  CGFloat cornerRadius = 0;
  RoundedCornerStyle style = RoundedCornerStyle::circular;
};

// Views drawn behind the node, laid out in the node's rectangle at this modifier.
struct Background {
  std::vector<Node> content;
};

struct NavigationBarBackButtonHidden {
  bool hidden = true;
};

struct PreferredColorScheme {
  ColorScheme scheme = ColorScheme::light;
};

// `.tabViewStyle(.page(indexDisplayMode:))`.
struct PageTabViewStyle {
  PageIndexDisplayMode indexDisplayMode = PageIndexDisplayMode::automatic;
};

// Runs each time the hosting controller shows the node.
struct OnAppear {
  std::function<void()> action;
};

// Identifies a page of a tab view for its selection.
struct Tag {
  int value = 0;
};

struct MultilineTextAlignment {
  TextAlignment alignment = TextAlignment::leading;
};

using Modifier = std::variant<Padding, Frame, ForegroundColor, Font, Opacity, EnvironmentLayoutDirection,
                              IgnoresSafeArea, ClipShape, Background, NavigationBarBackButtonHidden,
                              PreferredColorScheme, PageTabViewStyle, OnAppear, Tag, MultilineTextAlignment>;

}  // namespace platform::ui::declarative

#endif  // PLATFORM_UI_DECLARATIVE_MODIFIERS_H_
